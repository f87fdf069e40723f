/*
 * Holds at most one pixel buffer in m_dib. Both creating calls overwrite it with their result,
 * null on failure, so a failed call also drops the earlier bitmap, and a handle or bmBits pointer
 * taken before is then dangling.
 */
#include "platform/gdi/bitmap.h"

#include "platform/gdi/bmp_decoder.h"

bool CBitmap::CreateDIBSection(int32_t width, int32_t height, int32_t planes, unsigned bitsPerPixel,
                               const RGBQUAD* colorTable) {
  m_dib = planes == 1 ? DibSection::Create(width, height, bitsPerPixel, colorTable) : nullptr;
  return m_dib != nullptr;
}

bool CBitmap::LoadBitmap(std::span<const uint8_t> bmpFile) {
  m_dib = DecodeBmp(bmpFile);
  return m_dib != nullptr;
}

bool CBitmap::DeleteObject() {
  const bool had = m_dib != nullptr;
  m_dib.reset();
  return had;
}

bool CBitmap::GetBitmap(BITMAP* bm) const {
  if (!m_dib || bm == nullptr) return false;
  *bm = BITMAP{0,
               m_dib->Width(),
               m_dib->Height(),
               m_dib->Stride(),
               1,
               static_cast<uint16_t>(m_dib->BitsPerPixel()),
               m_dib->Bits()};
  return true;
}
