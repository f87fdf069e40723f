/*
 * Lists the shipped pictures, pairing each path with a function that draws and encodes it.
 * Building the list draws nothing; the work happens when a caller invokes an entry's function,
 * which returns the bytes of the whole file.
 */
#include "tools/artwork/artwork.h"

#include <string>

#include "tools/artwork/bmp_writer.h"
#include "tools/artwork/dither565.h"
#include "tools/artwork/next_box.h"
#include "tools/artwork/program_icon.h"
#include "tools/artwork/score_bar.h"
#include "tools/artwork/tile_marks.h"
#include "tools/artwork/winter_night.h"
#include "tools/bmp-to-png/png_writer.h"

std::vector<ArtworkFile> ArtworkCatalogue() {
  std::vector<ArtworkFile> files = {
      {"bitmaps/132-background.bmp", [] { return EncodeBmp24(ToImage8Dithered565(DrawWinterNight())); }},
      {"bitmaps/133-bar.bmp", [] { return EncodeBmp4(DrawScoreBar()); }},
      {"bitmaps/141-next-mask.bmp", [] { return EncodeBmp24(DrawNextMask()); }},
      {"bitmaps/142-next-frame.bmp", [] { return EncodeBmp24(ToImage8(DrawNextFrame())); }},
      {"bitmaps/150-tile-marks-25.bmp", [] { return EncodeBmp24(DrawTileMarks(25)); }},
      {"bitmaps/151-tile-marks-18.bmp", [] { return EncodeBmp24(DrawTileMarks(18)); }},
  };
  // Adds one entry per icon size, with the size in its name, so repeated sizes would give two
  // entries the same path.
  for (int size : kProgramIconSizes) {
    // The size is captured by value because the function runs after the loop variable is gone.
    files.push_back({"icons/128-" + std::to_string(size) + ".bmp",
                     [size] { return EncodeBmp32(ToImage8(DrawProgramIcon(size))); }});
  }
  // The browser page's icons, for a phone's home screen: PNG files, as web app manifests want them,
  // converted from the same 32-bit BMP the desktop's icon sizes are.
  for (int size : kWebIconSizes) {
    files.push_back({"web/icon-" + std::to_string(size) + ".png", [size] {
                       std::string error;
                       return EncodePng(*ReadBmp(EncodeBmp32(ToImage8(DrawProgramIcon(size))), error));
                     }});
  }
  return files;
}
