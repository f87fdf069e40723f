#include "platform/fw/paint_dc.h"

#include "platform/fw/screen_surface.h"
#include "platform/fw/wnd.h"
#include "platform/win/window.h"

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->m_hWnd) {
  BeginPaint(m_hWnd, &m_paint);
  CreateCompatibleDC(nullptr);
  SelectObject(&ScreenSurface::Instance().Bitmap());
  ScreenSurface::Instance().MarkPainted(m_paint.originY, m_paint.originY + m_paint.rcPaint.bottom);
  // A window without a handler of its own would only reach the default one, which erases nothing.
  if (m_paint.fErase && pWnd->HasHandlerFor(WM_ERASEBKGND)) {
    SendMessageW(m_hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(static_cast<CDC*>(this)), 0);
  }
}

CPaintDC::~CPaintDC() {
  SelectObject(static_cast<CBitmap*>(nullptr));
  EndPaint(m_hWnd, &m_paint);
}

DibSection* CPaintDC::Surface() const { return ScreenSurface::Instance().Bitmap().GetSafeHandle(); }
