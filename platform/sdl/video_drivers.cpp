/*
 * Searches and filters comma-separated driver lists; both public functions share one splitter and
 * one case-blind comparison, so they agree on what counts as a match.
 */
#include "platform/sdl/video_drivers.h"

#include <algorithm>
#include <cctype>

namespace {

bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // std::tolower is undefined for negative values, which a plain char may hold.
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// Calls visit with each name of the list, the empty ones left out as SDL leaves them.
template <class Visit>
void ForEachDriver(std::string_view drivers, Visit visit) {
  while (!drivers.empty()) {
    const std::size_t comma = drivers.find(',');
    const std::string_view name = drivers.substr(0, comma);
    if (!name.empty()) visit(name);
    // Without the npos test, comma + 1 would wrap to 0 and the last name would repeat forever.
    drivers = comma == std::string_view::npos ? std::string_view() : drivers.substr(comma + 1);
  }
}

}  // namespace

bool ListsVideoDriver(std::string_view drivers, std::string_view driver) {
  bool listed = false;
  ForEachDriver(drivers, [&](std::string_view name) { listed = listed || SameName(name, driver); });
  return listed;
}

std::string VideoDriversWithout(std::string_view drivers, std::string_view driver) {
  std::string others;
  ForEachDriver(drivers, [&](std::string_view name) {
    if (SameName(name, driver)) return;
    // "x11,,wayland" without "X11" gives "wayland", with no stray comma.
    if (!others.empty()) others += ',';
    others += name;
  });
  return others;
}
