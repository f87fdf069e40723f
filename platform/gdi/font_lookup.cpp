/*
 * Asks fontconfig for the font file that best fits a family and weight. Both public functions go
 * through Match, which builds a pattern, lets fontconfig complete it and takes the nearest face;
 * they differ in whether a face of another family is accepted. The configuration is loaded anew
 * for each lookup and released on return.
 */
#include "platform/gdi/font_lookup.h"

#include <fontconfig/fontconfig.h>

#include <strings.h>
#include <memory>

namespace {

struct ConfigDeleter {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPointer = std::unique_ptr<FcPattern, PatternDeleter>;

// fontconfig falls back to some other face when the family is missing; only the family itself counts.
bool HasFamily(FcPattern* match, const std::string& family) {
  FcChar8* name = nullptr;
  // A face can carry several family names, so each is compared, ignoring case, until the index
  // runs out.
  for (int index = 0; FcPatternGetString(match, FC_FAMILY, index, &name) == FcResultMatch; ++index) {
    if (strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0) return true;
  }
  return false;
}

// fontconfig's nearest face to the family and weight; with exactFamily, only a face of that family.
std::optional<FontFile> Match(const std::string& family, int openTypeWeight, bool exactFamily) {
  const std::unique_ptr<FcConfig, ConfigDeleter> config(FcInitLoadConfigAndFonts());
  if (!config) return std::nullopt;
  const PatternPointer pattern(FcPatternCreate());
  if (!pattern) return std::nullopt;
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  // fontconfig has its own weight scale, on which OpenType 400 is 80 and 700 is 200.
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(openTypeWeight));
  // Both substitutions must come before FcFontMatch, which expects a pattern already completed by
  // them.
  FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());

  FcResult result = FcResultNoMatch;
  const PatternPointer match(FcFontMatch(config.get(), pattern.get(), &result));
  if (!match || result != FcResultMatch || (exactFamily && !HasFamily(match.get(), family))) return std::nullopt;
  FcChar8* path = nullptr;
  int index = 0;
  if (FcPatternGetString(match.get(), FC_FILE, 0, &path) != FcResultMatch) return std::nullopt;
  // When the pattern has no index, the value stays 0, the first face in the file.
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
  // path points into match, so it is copied into the result before match is destroyed.
  return FontFile{reinterpret_cast<const char*>(path), index};
}

}  // namespace

std::optional<FontFile> FindFontFile(const std::string& family, int openTypeWeight) {
  return Match(family, openTypeWeight, true);
}

std::optional<FontFile> FindAnySansFile(int openTypeWeight) { return Match("sans-serif", openTypeWeight, false); }
