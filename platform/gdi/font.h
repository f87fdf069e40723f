#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// The logical description a font is made from, field for field as on the phone.
struct LOGFONT {
  int32_t lfHeight = 0;  // > 0: cell height (ascent plus descent) in pixels; < 0: em height
  int32_t lfWidth = 0;
  int32_t lfEscapement = 0;
  int32_t lfOrientation = 0;
  int32_t lfWeight = 0;  // 100..900, 0 for regular
  uint8_t lfItalic = 0;
  uint8_t lfUnderline = 0;
  uint8_t lfStrikeOut = 0;
  uint8_t lfCharSet = 0;
  uint8_t lfOutPrecision = 0;
  uint8_t lfClipPrecision = 0;
  uint8_t lfQuality = 0;
  uint8_t lfPitchAndFamily = 0;
  wchar_t lfFaceName[32] = {};
};

inline constexpr uint8_t ANSI_CHARSET = 0;
inline constexpr uint8_t OUT_DEFAULT_PRECIS = 0;
inline constexpr uint8_t CLIP_DEFAULT_PRECIS = 0;
inline constexpr uint8_t ANTIALIASED_QUALITY = 4;
inline constexpr uint8_t DEFAULT_PITCH = 0;
inline constexpr uint8_t FF_MODERN = 0x30;

// One character as drawn: an anti-aliased coverage mask (0..255, one byte a pixel, rows top
// down), placed relative to the pen position on the baseline.
struct Glyph {
  int32_t left = 0;  // from the pen position to the mask's first column
  int32_t top = 0;   // from the baseline up to the mask's first row
  int32_t width = 0;
  int32_t height = 0;
  int32_t advance = 0;  // whole pixels to the next pen position
  std::vector<uint8_t> coverage;
};

// A font: an installed face found by name and weight, rendered anti-aliased at the size the
// description asks for. Height, weight and face name are honoured; the other fields are accepted
// as given. A face that is not installed is stood in for by DejaVu Sans Condensed Bold, whose
// widths are close to Tahoma's. Every character is rasterised once: the printable ASCII ones
// when the font is made, any other on its first use.
class CFont {
 public:
  CFont();
  ~CFont();
  CFont(const CFont&) = delete;
  CFont& operator=(const CFont&) = delete;

  // False, leaving the font empty, when no face can be found or loaded or the height is 0.
  bool CreateFontIndirect(const LOGFONT* logFont);
  bool DeleteObject();
  bool IsCreated() const { return m_face != nullptr; }

  int32_t Height() const;  // the cell height in pixels
  int32_t Ascent() const;  // from the cell's top to the baseline
  const Glyph& GlyphOf(wchar_t character) const;

 private:
  class Face;
  std::unique_ptr<Face> m_face;
};
