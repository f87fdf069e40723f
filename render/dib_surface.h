#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"

// Finds the bytes of a bitmap resource by id (a whole bitmap file), empty when there is none.
using BitmapLookup = std::function<std::span<const uint8_t>(uint16_t id)>;

// The program's off-screen bitmap: a device-independent bitmap at 4, 16 or 24 bits per pixel that
// stays selected into a memory context of its own. Everything drawn into it or copied out of it
// goes through m_dc. An empty surface (none created, or a creation failed) draws nothing and
// yields nothing.
class CDibSurface {
 public:
  CDibSurface();
  ~CDibSurface();
  CDibSurface(const CDibSurface&) = delete;
  CDibSurface& operator=(const CDibSurface&) = delete;

  // Replaces the content by a new bitmap with every pixel 0; below 16 bits with colorTable's 16
  // colours, or the default table when it is null. Whatever was selected into m_dc is gone
  // afterwards. On failure the surface is empty.
  bool Create(int32_t width, int32_t height, int32_t planes, unsigned bitsPerPixel, const RGBQUAD* colorTable);
  // Replaces the content by bitmap resource id (its low 16 bits), at the resource's size and depth;
  // a 4-bit resource's colours become the nearest entries of the default table. Fails, leaving the
  // surface empty, when the resource is missing or is no readable bitmap.
  bool LoadFromResource(unsigned id, const BitmapLookup& findBitmap);

  // A copy of the same geometry, colour table and pixels; null for an empty surface.
  std::unique_ptr<CDibSurface> Clone() const;
  // Keeps the rectangle with both corners inclusive. False with the surface untouched when it is
  // empty; false and empty when the new geometry cannot be made.
  bool Crop(int32_t left, int32_t top, int32_t right, int32_t bottom);
  // Recreates the surface and stretches the old pixels over all of it; the same failure rules.
  bool Resize(int32_t width, int32_t height, int32_t planes, unsigned bitsPerPixel, const RGBQUAD* colorTable);

  // Stretches the whole surface into the rectangle of pDC with SRCCOPY.
  void StretchTo(CDC* pDC, int32_t x, int32_t y, int32_t width, int32_t height) const;
  // The one-pixel outline of the rectangle with both corners inclusive, with the selected pen.
  void DrawOutline(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

  bool IsEmpty() const { return m_hBitmap == nullptr; }
  // Width, height, planes and depth as the platform reported them at creation; zeros when empty.
  const BITMAP& Description() const { return m_bm; }

 private:
  void ReleaseAndRenewContext();
  void Release();

  HBITMAP m_hBitmap = nullptr;
  CBitmap m_bitmap;
  BITMAP m_bm{};

 public:
  CDC m_dc;
};

// Brings a client-sized 16-bit surface to the client's new size, its old picture stretched over
// it; one that has that size already is left as it is.
void FitToClient(CDibSurface& surface, int32_t width, int32_t height);
