#pragma once

#include <cstdint>

// The sounds the game asks for, named by what just happened. The host decides whether and how each
// is heard; the game only says when.
enum class SoundCue : uint8_t {
  Move,      // the piece went sideways by at least one column this tick
  Turn,      // the piece turned
  Step,      // the player's one step down moved the piece
  Land,      // the piece could fall no further and came to rest
  Drop,      // the piece was dropped to the bottom
  Row1,      // the first row of a landing was removed...
  Row2,      // ...the second, a step higher...
  Row3,      // ...the third...
  Row4,      // ...and the fourth and any after it, the highest
  Level,     // the level went up
  GameOver,  // the next piece could not enter
  Pause,     // the player paused the game
  Resume,    // the player resumed it
  Menu,      // the soft keys' menu opened
  Silence,   // the program lost the foreground: whatever still sounds stops
};

inline constexpr int SoundCueCount = static_cast<int>(SoundCue::Silence) + 1;

// The cue of the chain-th row removed in one landing (chain from 1).
SoundCue RowCue(int32_t chain);

// The cue's name in lower case ("move", "row2", "gameover"), as the headless player prints it.
const char* SoundCueName(SoundCue cue);
