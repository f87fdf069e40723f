/*
 * Collects a session's frames through a callback and writes them as one video at the end, where a
 * frame lost earlier becomes an error.
 */
#include "tools/dropwheel-sim/video_file.h"

#include <ostream>

#include "files/replace_file.h"
#include "session/quoted.h"

VideoFile::VideoFile(SimSession& session, std::filesystem::path path, int32_t scale)
    : m_path(std::move(path)), m_video(scale) {
  // The callback captures this, so the object must not move or die while the session can still
  // call it.
  session.WatchFrames([this](const FrameComposer& frame) { Film(frame); });
}

void VideoFile::Film(const FrameComposer& frame) {
  const ScreenLayout& layout = frame.Layout();
  if (layout.clientWidth == 0 || layout.clientHeight == 0) {
    m_video.AddEmptyView();
  } else if (!m_video.AddFrame(frame.BackBuffer())) {
    m_framesLost = true;
  }
}

bool VideoFile::CheckTarget(std::ostream& err) const { return Report(CheckReplaceable(m_path, SystemFiles()), err); }

bool VideoFile::Write(const SimSession& session, std::ostream& err) {
  // A script without a tick shows the one frame it has.
  if (!m_video.HasFrames()) Film(session.Frame());
  // Read only after the Film above, which can itself lose the frame; a loss skips ReplaceFile, so
  // the target is left alone.
  std::error_code error = m_framesLost ? std::make_error_code(std::errc::not_enough_memory) : std::error_code{};
  if (!error) error = ReplaceFile(m_path, m_video.Finish(), SystemFiles());
  return Report(error, err);
}

bool VideoFile::Report(std::error_code error, std::ostream& err) const {
  if (!error) return true;
  err << "dropwheel-sim: cannot write video " << Quoted(m_path.native()) << ": " << error.message() << '\n';
  return false;
}
