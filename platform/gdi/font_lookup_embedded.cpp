#include <array>
#include <cstdlib>
#include <string_view>

#include "platform/gdi/font_lookup.h"

// The browser build has no fontconfig and no installed fonts: it carries the faces the program
// draws with in its own files, under this folder, and finds them here by family and weight as
// fontconfig finds them on the desktop.
namespace {

constexpr const char* EmbeddedFontFolder = "/fonts/";

struct EmbeddedFace {
  std::string_view family;
  int weight;  // OpenType weight
  const char* file;
};

constexpr std::array EmbeddedFaces{
    EmbeddedFace{"DejaVu Sans", 400, "DejaVuSans.ttf"},
    EmbeddedFace{"DejaVu Sans Condensed", 700, "DejaVuSansCondensed-Bold.ttf"},
};

std::optional<FontFile> Nearest(std::string_view family, int openTypeWeight, bool anyFamily) {
  const EmbeddedFace* nearest = nullptr;
  for (const EmbeddedFace& face : EmbeddedFaces) {
    if (!anyFamily && face.family != family) continue;
    if (nearest == nullptr || std::abs(face.weight - openTypeWeight) < std::abs(nearest->weight - openTypeWeight)) {
      nearest = &face;
    }
  }
  if (nearest == nullptr) return std::nullopt;
  return FontFile{std::string(EmbeddedFontFolder) + nearest->file, 0};
}

}  // namespace

std::optional<FontFile> FindFontFile(const std::string& family, int openTypeWeight) {
  return Nearest(family, openTypeWeight, false);
}

std::optional<FontFile> FindAnySansFile(int openTypeWeight) { return Nearest({}, openTypeWeight, true); }
