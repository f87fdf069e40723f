#include "tools/dropwheel-sim/video_file.h"

#include <ostream>

#include "files/replace_file.h"

VideoFile::VideoFile(SimSession& session, std::filesystem::path path, int32_t scale)
    : m_path(std::move(path)), m_video(scale) {
  session.WatchFrames([this](const CDibSurface& frame) {
    if (!m_video.AddFrame(frame)) m_framesLost = true;
  });
}

bool VideoFile::Write(const SimSession& session, std::ostream& err) {
  // A script without a tick shows the one frame it has.
  if (!m_video.HasFrames() && !m_video.AddFrame(session.Frame().BackBuffer())) m_framesLost = true;
  std::error_code error = m_framesLost ? std::make_error_code(std::errc::not_enough_memory) : std::error_code{};
  if (!error) error = ReplaceFile(m_path, m_video.Finish(), SystemFiles());
  if (!error) return true;
  err << "dropwheel-sim: cannot write video '" << m_path.string() << "': " << error.message() << '\n';
  return false;
}
