#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/dropwheel_game.h"
#include "res/resource_ids.h"

// The words of the headless player's scripts, which are also the words a recording of the window
// is written in: the recorder writes them, the script reader reads them, and the model check's
// generator is checked against them (tests/model). Nothing else spells them.
namespace script_word {
inline constexpr std::string_view Tick = "tick";
inline constexpr std::string_view Key = "key";
inline constexpr std::string_view Wheel = "wheel";
inline constexpr std::string_view Tilt = "tilt";
inline constexpr std::string_view Focus = "focus";
inline constexpr std::string_view New = "new";
inline constexpr std::string_view Answer = "answer";
inline constexpr std::string_view Size = "size";
inline constexpr std::string_view Dump = "dump";
inline constexpr std::string_view Save = "save";
inline constexpr std::string_view Close = "close";
inline constexpr std::string_view Frame = "frame";
inline constexpr std::string_view Clock = "clock";
inline constexpr std::string_view Devices = "devices";
inline constexpr std::string_view Start = "start";
inline constexpr std::string_view Level = "level";  // level N: the level the games started from now on start at
// Their arguments.
inline constexpr std::string_view On = "on";
inline constexpr std::string_view Off = "off";
inline constexpr std::string_view Yes = "yes";
inline constexpr std::string_view No = "no";
inline constexpr std::string_view Ask = "ask";    // new ask: the question stays open until an answer line
inline constexpr std::string_view None = "none";  // start none: no saved game was found

// Every command, for whoever lists or checks them.
inline constexpr std::array Commands{Tick, Key,  Wheel, Tilt,  Focus, New,     Answer, Size,
                                     Dump, Save, Close, Frame, Clock, Devices, Start,  Level};
}  // namespace script_word

// The game's keys. Each is one row of GameKeys, which is the only place that names it: the
// command its accelerator gives in the window, the word of a script or a recording, and the game's
// handler that both end in.
enum class GameKeyId { Left, Right, Down, Up, Enter, Pause };

struct GameKey {
  GameKeyId id;
  std::string_view word;
  uint16_t command;
  void (DropwheelGame::*press)();
};

inline constexpr std::array GameKeys{
    GameKey{GameKeyId::Left, "left", ID_CMD_LEFT, &DropwheelGame::OnCmdLeft},
    GameKey{GameKeyId::Right, "right", ID_CMD_RIGHT, &DropwheelGame::OnCmdRight},
    GameKey{GameKeyId::Down, "down", ID_CMD_DOWN, &DropwheelGame::OnCmdDown},
    GameKey{GameKeyId::Up, "up", ID_CMD_ROTATE, &DropwheelGame::OnCmdRotate},
    GameKey{GameKeyId::Enter, "enter", ID_CMD_ENTER, &DropwheelGame::OnCmdEnter},
    GameKey{GameKeyId::Pause, "pause", ID_CMD_PAUSE, &DropwheelGame::OnCmdPause},
};

// The row of a key; the table lists them in the order of GameKeyId.
constexpr const GameKey& GameKeyOf(GameKeyId id) { return GameKeys[static_cast<std::size_t>(id)]; }

static_assert([] {
  for (std::size_t i = 0; i < GameKeys.size(); ++i) {
    if (static_cast<std::size_t>(GameKeys[i].id) != i) return false;
  }
  return true;
}());
