/*
 * Keeps a bitmap and the memory context it is selected into together as one surface. Loading,
 * cloning, cropping and resizing all make their bitmap through Create, which first drops the old
 * one. Crop and Resize therefore clone the surface beforehand and copy the pixels back from the
 * clone. A null m_hBitmap marks the surface as empty, and the drawing methods then return without
 * doing anything.
 */
#include "render/dib_surface.h"

CDibSurface::CDibSurface() { m_dc.CreateCompatibleDC(nullptr); }

CDibSurface::~CDibSurface() { Release(); }

// The context goes first, so that it never holds a deleted bitmap; the new one starts empty.
void CDibSurface::ReleaseAndRenewContext() {
  m_dc.DeleteDC();
  m_bitmap.DeleteObject();
  m_hBitmap = nullptr;
  m_bm = BITMAP{};
  m_dc.CreateCompatibleDC(nullptr);
}

bool CDibSurface::Create(int32_t width, int32_t height, int32_t planes, unsigned bitsPerPixel,
                         const RGBQUAD* colorTable) {
  // An empty surface still has an unused context from its constructor or the last renewal, so only
  // one that holds a bitmap needs a new one. The renewal also nulls m_hBitmap, which makes a
  // failed creation below return false.
  if (m_hBitmap != nullptr) ReleaseAndRenewContext();
  if (m_bitmap.CreateDIBSection(width, height, planes, bitsPerPixel, colorTable)) {
    m_hBitmap = m_bitmap.GetSafeHandle();
    m_bitmap.GetBitmap(&m_bm);
    m_dc.SelectObject(&m_bitmap);
  }
  return m_hBitmap != nullptr;
}

bool CDibSurface::LoadFromResource(unsigned id, const BitmapLookup& findBitmap) {
  // Emptied before the lookup, so a failed load does not leave the earlier picture behind.
  if (m_hBitmap != nullptr) ReleaseAndRenewContext();
  CBitmap loaded;
  // An empty std::function would throw when called, so it is tested first.
  if (!findBitmap || !loaded.LoadBitmap(findBitmap(static_cast<uint16_t>(id & 0xFFFF)))) return false;
  BITMAP bm;
  loaded.GetBitmap(&bm);
  CDC source;
  source.CreateCompatibleDC(nullptr);
  source.SelectObject(&loaded);
  const bool created = Create(bm.bmWidth, bm.bmHeight, 1, bm.bmBitsPixel, nullptr);
  if (created) m_dc.BitBlt(0, 0, bm.bmWidth, bm.bmHeight, &source, 0, 0, SRCCOPY);
  source.DeleteDC();
  return created;
}

std::unique_ptr<CDibSurface> CDibSurface::Clone() const {
  if (m_hBitmap == nullptr) return nullptr;
  auto copy = std::make_unique<CDibSurface>();
  RGBQUAD table[16] = {};
  // Only depths below 16 bits use a colour table; for the others the zeroed one is passed along.
  if (m_bm.bmBitsPixel < 16) m_dc.GetDIBColorTable(0, 16, table);
  // Null is also the result when the copy cannot be created; Crop and Resize then return false
  // with their own surface unchanged.
  if (!copy->Create(m_bm.bmWidth, m_bm.bmHeight, m_bm.bmPlanes, m_bm.bmBitsPixel, table)) return nullptr;
  copy->m_dc.BitBlt(0, 0, m_bm.bmWidth, m_bm.bmHeight, &m_dc, 0, 0, SRCCOPY);
  return copy;
}

bool CDibSurface::Crop(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  const std::unique_ptr<CDibSurface> old = Clone();
  if (!old) return false;
  // Both edges belong to the rectangle, hence the + 1: left 10 and right 19 keep 10 columns. The
  // sum is done in 64 bits because left 0 with right INT32_MAX gives 2147483648, one more than
  // int32_t holds.
  const int64_t width = int64_t{right} - left + 1;
  const int64_t height = int64_t{bottom} - top + 1;
  const bool fits = width > 0 && width <= INT32_MAX && height > 0 && height <= INT32_MAX;
  // A size out of range is passed on as 0, so that Create fails and leaves the surface empty
  // instead of working with a truncated number.
  const bool created = Create(fits ? static_cast<int32_t>(width) : 0, fits ? static_cast<int32_t>(height) : 0,
                              old->m_bm.bmPlanes, old->m_bm.bmBitsPixel, nullptr);
  if (created) {
    m_dc.BitBlt(0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height), &old->m_dc, left, top, SRCCOPY);
  }
  return created;
}

bool CDibSurface::Resize(int32_t width, int32_t height, int32_t planes, unsigned bitsPerPixel,
                         const RGBQUAD* colorTable) {
  const std::unique_ptr<CDibSurface> old = Clone();
  if (!old) return false;
  const bool created = Create(width, height, planes, bitsPerPixel, colorTable);
  if (created) {
    m_dc.StretchBlt(0, 0, width, height, &old->m_dc, 0, 0, old->m_bm.bmWidth, old->m_bm.bmHeight, SRCCOPY);
  }
  return created;
}

void CDibSurface::StretchTo(CDC* pDC, int32_t x, int32_t y, int32_t width, int32_t height) const {
  if (m_hBitmap == nullptr || pDC == nullptr) return;
  pDC->StretchBlt(x, y, width, height, &m_dc, 0, 0, m_bm.bmWidth, m_bm.bmHeight, SRCCOPY);
}

void CDibSurface::DrawOutline(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (m_hBitmap == nullptr) return;
  // LineTo leaves out its end point, but the next line starts exactly there, so the four sides
  // together cover all the corners. The last one ends on the first point, which is already drawn.
  m_dc.MoveTo(x1, y1);
  m_dc.LineTo(x2, y1);
  m_dc.LineTo(x2, y2);
  m_dc.LineTo(x1, y2);
  m_dc.LineTo(x1, y1);
}

void CDibSurface::Release() {
  // m_dc is declared after m_bitmap and so is destroyed before it, the same order as below.
  if (m_hBitmap == nullptr) return;
  m_dc.DeleteDC();
  m_bitmap.DeleteObject();
  m_hBitmap = nullptr;
}

// Brings a client-sized 16-bit surface to the client's new size, its old picture stretched over
// it. One that has that size already is left as it is, which is what resizing would give without
// the copying; an empty one (a client of no size had none) is made afresh, where resizing could
// only fail.
void FitToClient(CDibSurface& surface, int32_t width, int32_t height) {
  const BITMAP& current = surface.Description();
  // An empty surface describes itself as 0 by 0, so a client of no size returns here without
  // trying to create anything.
  if (current.bmWidth == width && current.bmHeight == height) return;
  if (surface.IsEmpty()) {
    surface.Create(width, height, 1, 16, nullptr);
  } else {
    surface.Resize(width, height, 1, 16, nullptr);
  }
}
