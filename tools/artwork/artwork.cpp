#include "tools/artwork/artwork.h"

#include "tools/artwork/bmp_writer.h"
#include "tools/artwork/dither565.h"
#include "tools/artwork/next_box.h"
#include "tools/artwork/program_icon.h"
#include "tools/artwork/score_bar.h"
#include "tools/artwork/tile_marks.h"
#include "tools/artwork/winter_night.h"

std::vector<ArtworkFile> ArtworkCatalogue() {
  std::vector<ArtworkFile> files = {
      {"bitmaps/132-background.bmp", [] { return EncodeBmp24(ToImage8Dithered565(DrawWinterNight())); }},
      {"bitmaps/133-bar.bmp", [] { return EncodeBmp4(DrawScoreBar()); }},
      {"bitmaps/141-next-mask.bmp", [] { return EncodeBmp24(DrawNextMask()); }},
      {"bitmaps/142-next-frame.bmp", [] { return EncodeBmp24(ToImage8(DrawNextFrame())); }},
      {"bitmaps/150-tile-marks-25.bmp", [] { return EncodeBmp24(DrawTileMarks(25)); }},
      {"bitmaps/151-tile-marks-18.bmp", [] { return EncodeBmp24(DrawTileMarks(18)); }},
  };
  for (int size : kProgramIconSizes) {
    files.push_back({"icons/128-" + std::to_string(size) + ".bmp",
                     [size] { return EncodeBmp32(ToImage8(DrawProgramIcon(size))); }});
  }
  return files;
}
