/*
 * Loads a font face through FreeType, scales it to the requested height and keeps its characters
 * as coverage masks. CreateFontIndirect looks up a file, then runs Open, SetHeight and Rasterise
 * in that order, since each depends on the one before. GlyphOf later serves masks from an array
 * for low character codes and from a map for the rest, filling the map on demand.
 */
#include "platform/gdi/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <array>
#include <cmath>
#include <string>
#include <unordered_map>

#include "platform/gdi/font_lookup.h"

namespace {

constexpr const char* StandInFamily = "DejaVu Sans Condensed";
constexpr int StandInWeight = 700;
constexpr wchar_t FirstCached = 0x20;
constexpr wchar_t EndCached = 0x7F;

// Encodes each wchar_t as one code point, stopping at NUL or at capacity, so a name that fills its
// array without a terminator is not overrun. For example 0xE9 becomes the bytes 0xC3 0xA9.
std::string Utf8Of(const wchar_t* text, std::size_t capacity) {
  std::string out;
  for (std::size_t i = 0; i < capacity && text[i] != 0; ++i) {
    const auto code = static_cast<uint32_t>(text[i]);
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | code >> 6);
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | code >> 12);
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | code >> 18);
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return out;
}

}  // namespace

class CFont::Face {
 public:
  struct LibraryDeleter {
    void operator()(FT_Library done) const { FT_Done_FreeType(done); }
  };
  struct FaceDeleter {
    void operator()(FT_Face done) const { FT_Done_Face(done); }
  };

  // The library must be declared before the face: members are destroyed in reverse order, and
  // FT_Done_FreeType also frees the faces still open, so the face has to go first.
  std::unique_ptr<FT_LibraryRec_, LibraryDeleter> library;
  std::unique_ptr<FT_FaceRec_, FaceDeleter> face;
  int32_t height = 0;
  int32_t ascent = 0;
  std::array<Glyph, EndCached> ascii;
  std::unordered_map<wchar_t, Glyph> others;

  bool Open(const FontFile& file) {
    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary) != 0) return false;
    library.reset(rawLibrary);
    FT_Face rawFace = nullptr;
    if (FT_New_Face(library.get(), file.path.c_str(), file.index, &rawFace) != 0) return false;
    face.reset(rawFace);
    return FT_IS_SCALABLE(face.get());
  }

  // A positive height is the cell, ascent plus descent as the face's own metrics give them; the
  // em, and so the size the outlines are scaled to, follows from it.
  bool SetHeight(int32_t logicalHeight) {
    double ascender = face->ascender;
    // FreeType gives the descender as a negative number below the baseline; the cell sum needs it
    // positive.
    double descender = -face->descender;
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face.get(), FT_SFNT_OS2));
        os2 != nullptr && os2->usWinAscent + os2->usWinDescent > 0) {
      ascender = os2->usWinAscent;
      descender = os2->usWinDescent;
    }
    const double cellUnits = ascender + descender;
    if (logicalHeight == 0 || cellUnits <= 0) return false;
    // With 1000 units per em, ascender 900 and descender 350, the cell is 1250 units. Height 25
    // gives em 25 * 1000 / 1250 = 20 and ascent 25 * 900 / 1250 = 18; height -20 sets the em to 20
    // directly and arrives at the same cell of 25.
    const double em =
        logicalHeight > 0 ? logicalHeight * face->units_per_EM / cellUnits : -static_cast<double>(logicalHeight);
    height = logicalHeight > 0 ? logicalHeight : static_cast<int32_t>(std::lround(em * cellUnits / face->units_per_EM));
    ascent = static_cast<int32_t>(std::lround(height * ascender / cellUnits));
    // Sizes are in 64ths of a point, and at 72 dpi a point is a pixel, so an em of 20 is passed as
    // 1280.
    return FT_Set_Char_Size(face.get(), 0, static_cast<FT_F26Dot6>(std::lround(em * 64)), 72, 72) == 0;
  }

  Glyph Rasterise(wchar_t character) const {
    Glyph glyph;
    if (FT_Load_Char(face.get(), static_cast<FT_ULong>(character), FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) {
      return glyph;
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // The advance is in 64ths of a pixel, rounded to the nearest whole one: 680 becomes (680 + 32)
    // >> 6 = 11.
    glyph.advance = static_cast<int32_t>((slot->advance.x + 32) >> 6);
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return glyph;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int32_t>(bitmap.width);
    glyph.height = static_cast<int32_t>(bitmap.rows);
    glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height));
    for (int32_t row = 0; row < glyph.height; ++row) {
      // FreeType rows lie pitch bytes apart, which can exceed the width; coverage is packed
      // without that gap.
      const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
      std::copy(source, source + glyph.width, glyph.coverage.begin() + static_cast<std::ptrdiff_t>(row) * glyph.width);
    }
    return glyph;
  }
};

CFont::CFont() = default;
CFont::~CFont() = default;

bool CFont::CreateFontIndirect(const LOGFONT* logFont) {
  m_face.reset();
  if (logFont == nullptr) return false;
  const int weight = logFont->lfWeight == 0 ? 400 : logFont->lfWeight;
  std::optional<FontFile> file = FindFontFile(Utf8Of(logFont->lfFaceName, std::size(logFont->lfFaceName)), weight);
  if (!file) file = FindFontFile(StandInFamily, StandInWeight);
  if (!file) file = FindAnySansFile(StandInWeight);
  if (!file) return false;

  auto face = std::make_unique<Face>();
  if (!face->Open(*file) || !face->SetHeight(logFont->lfHeight)) return false;
  for (wchar_t character = FirstCached; character < EndCached; ++character) {
    face->ascii[static_cast<std::size_t>(character)] = face->Rasterise(character);
  }
  // Stored only once complete, so a failure above leaves the font empty, the old face having been
  // dropped at the start.
  m_face = std::move(face);
  return true;
}

bool CFont::DeleteObject() {
  const bool had = m_face != nullptr;
  m_face.reset();
  return had;
}

int32_t CFont::Height() const { return m_face ? m_face->height : 0; }
int32_t CFont::Ascent() const { return m_face ? m_face->ascent : 0; }

const Glyph& CFont::GlyphOf(wchar_t character) const {
  // Needs a created font. Codes below FirstCached are never rasterised and yield an empty glyph
  // with advance 0.
  if (character >= 0 && character < EndCached) return m_face->ascii[static_cast<std::size_t>(character)];
  // References to map elements survive later insertions, so a returned glyph stays valid until the
  // font is deleted or created again.
  auto [entry, inserted] = m_face->others.try_emplace(character);
  if (inserted) entry->second = m_face->Rasterise(character);
  return entry->second;
}
