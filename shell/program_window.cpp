#include "shell/program_window.h"

#include "render/screen_layout.h"

WinMainOptions ProgramWindowOptions() {
  WinMainOptions options;
  const ClientSize portrait = SmallestWholeClient(false);
  const ClientSize landscape = SmallestWholeClient(true);
  options.zoomLimits.portraitWidth = portrait.width;
  options.zoomLimits.portraitHeight = portrait.height;
  options.zoomLimits.landscapeWidth = landscape.width;
  options.zoomLimits.landscapeHeight = landscape.height;
  return options;
}
