/*
 * Fills the framework's window options from the run. The smallest client size showing the whole
 * picture is worked out once for each orientation, since the zoom limits keep portrait and
 * landscape apart.
 */
#include "shell/program_window.h"

#include "render/screen_layout.h"
#include "shell/program_run.h"

WinMainOptions ProgramWindowOptions(const ProgramRun& run) {
  WinMainOptions options;
  const ClientSize portrait = SmallestWholeClient(false);
  const ClientSize landscape = SmallestWholeClient(true);
  options.zoomLimits.portraitWidth = portrait.width;
  options.zoomLimits.portraitHeight = portrait.height;
  options.zoomLimits.landscapeWidth = landscape.width;
  options.zoomLimits.landscapeHeight = landscape.height;
  options.instanceKey = run.m_savePath;
  options.instanceFiles = {run.m_scoresPath, run.m_settingsPath};
  return options;
}
