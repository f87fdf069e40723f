#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/gdi/dib_section.h"

// The handle of a bitmap: the pixels it names, owned by a CBitmap.
using HBITMAP = DibSection*;

// A bitmap's description as the platform reports it. The pixels may be read through bmBits (rows
// bottom-up, bmWidthBytes apart); they are written only through a device context.
struct BITMAP {
  int32_t bmType = 0;
  int32_t bmWidth = 0;
  int32_t bmHeight = 0;
  int32_t bmWidthBytes = 0;
  uint16_t bmPlanes = 0;
  uint16_t bmBitsPixel = 0;
  const void* bmBits = nullptr;
};

// Owns one bitmap; deleting it, or destroying it, frees the pixels.
class CBitmap {
 public:
  CBitmap() = default;
  CBitmap(const CBitmap&) = delete;
  CBitmap& operator=(const CBitmap&) = delete;

  // A device-independent bitmap of 1 plane at 4, 16 or 24 bits with all pixels 0; below 16 bits
  // with the 16 colours of colorTable, or the default table when it is null. Replaces what the
  // object held; false, leaving it empty, when the geometry or depth cannot be made.
  bool CreateDIBSection(int32_t width, int32_t height, int32_t planes, unsigned bitsPerPixel,
                        const RGBQUAD* colorTable);
  // The picture of an uncompressed bitmap file's bytes; false, leaving it empty, when they are
  // not one (see DecodeBmp).
  bool LoadBitmap(std::span<const uint8_t> bmpFile);
  bool DeleteObject();

  HBITMAP GetSafeHandle() const { return m_dib.get(); }
  // Fills bm and returns true when the object holds a bitmap.
  bool GetBitmap(BITMAP* bm) const;

 private:
  std::unique_ptr<DibSection> m_dib;
};
