#include "shell/program_window.h"

#include "render/screen_layout.h"
#include "shell/dropwheel_app.h"

WinMainOptions ProgramWindowOptions() {
  WinMainOptions options;
  const ClientSize portrait = SmallestWholeClient(false);
  const ClientSize landscape = SmallestWholeClient(true);
  options.zoomLimits.portraitWidth = portrait.width;
  options.zoomLimits.portraitHeight = portrait.height;
  options.zoomLimits.landscapeWidth = landscape.width;
  options.zoomLimits.landscapeHeight = landscape.height;
  options.instanceKey = theApp.m_savePath;
  options.instanceFiles = {theApp.m_scoresPath, theApp.m_settingsPath};
  return options;
}
