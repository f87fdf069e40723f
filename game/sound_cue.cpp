/*
 * Maps a removed row's chain number to a cue and a cue to its name, both through the enumerators'
 * numeric order.
 */
#include "game/sound_cue.h"

#include <algorithm>
#include <array>

SoundCue RowCue(int32_t chain) {
  // A chain of 6 clamps to 4, giving step 3 and Row4; 0 gives Row1.
  const int32_t step = std::clamp(chain, 1, 4) - 1;
  return static_cast<SoundCue>(static_cast<int32_t>(SoundCue::Row1) + step);
}

const char* SoundCueName(SoundCue cue) {
  // Indexed by cue value, so the names must keep the enum's order.
  static constexpr std::array<const char*, SoundCueCount> Names{"move",     "turn",  "step",   "land", "drop",
                                                                "row1",     "row2",  "row3",   "row4", "level",
                                                                "gameover", "pause", "resume", "menu", "silence"};
  const auto index = static_cast<std::size_t>(cue);
  return index < Names.size() ? Names[index] : "unknown";
}
