#pragma once

#include <string>
#include <string_view>

// SDL_VIDEODRIVER names the drivers SDL is to try, in turn, separated by commas; SDL matches each
// name in any case.

// Whether the list names the driver.
bool ListsVideoDriver(std::string_view drivers, std::string_view driver);

// The list without that driver; empty when nothing else is on it.
std::string VideoDriversWithout(std::string_view drivers, std::string_view driver);
