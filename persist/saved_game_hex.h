#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "persist/saved_game.h"

// A saved game as text: its 220 bytes in hexadecimal, two digits a byte in file order, so that a
// line of text can carry a whole game.
std::string SavedGameHex(const SavedGameBytes& bytes);

// The game, or nothing with error set to what is wrong: not 440 hexadecimal digits, or bytes the
// program would not resume from.
std::optional<SavedGame> ParseSavedGameHex(std::string_view text, std::string& error);
