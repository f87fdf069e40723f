#include "platform/fw/screen_surface.h"

#include "platform/fw/wnd.h"
#include "platform/win/window.h"

ScreenSurface& ScreenSurface::Instance() {
  static ScreenSurface& surface = *new ScreenSurface;
  return surface;
}

CBitmap& ScreenSurface::Bitmap() {
  const NativeScreen* screen = GetNativeScreen();
  const int32_t width = screen != nullptr ? screen->ClientWidth() : 480;
  const int32_t height = screen != nullptr ? screen->ClientHeight() : 640;
  BITMAP current;
  if (!m_bitmap.GetBitmap(&current) || current.bmWidth != width || current.bmHeight != height) {
    m_bitmap.CreateDIBSection(width, height, 1, 16, nullptr);
  }
  return m_bitmap;
}

void ScreenSurface::PresentIfChanged() {
  NativeScreen* screen = GetNativeScreen();
  const DibSection* dib = m_bitmap.GetSafeHandle();
  if (!m_changed || screen == nullptr || dib == nullptr) return;
  m_changed = false;
  const DibSection::Rows565 rows = dib->As565();
  screen->Present(rows.Row(0), dib->Width(), dib->Height(), rows.step);
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->m_hWnd) {
  BeginPaint(m_hWnd, &m_paint);
  CreateCompatibleDC(nullptr);
  SelectObject(&ScreenSurface::Instance().Bitmap());
  ScreenSurface::Instance().MarkChanged();
  if (m_paint.fErase) SendMessageW(m_hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(static_cast<CDC*>(this)), 0);
}

CPaintDC::~CPaintDC() {
  SelectObject(static_cast<CBitmap*>(nullptr));
  EndPaint(m_hWnd, &m_paint);
}

DibSection* CPaintDC::Surface() const { return ScreenSurface::Instance().Bitmap().GetSafeHandle(); }
