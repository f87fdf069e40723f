#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>

#include "tools/dropwheel-sim/session.h"
#include "tools/dropwheel-sim/video.h"

// The --video option: watches the session's frames and, when the script has run, writes them as
// one file that replaces path whole.
class VideoFile {
 public:
  VideoFile(SimSession& session, std::filesystem::path path, int32_t scale);
  // Before the run: false, with the reason on err, when the file could not be written as it
  // stands, so that a long replay does not end in a file it cannot write.
  bool CheckTarget(std::ostream& err) const;
  // False, with the reason on err, when the file could not be made or written.
  bool Write(const SimSession& session, std::ostream& err);

 private:
  void Film(const FrameComposer& frame);
  bool Report(std::error_code error, std::ostream& err) const;

  std::filesystem::path m_path;
  Video m_video;
  bool m_framesLost = false;
};
