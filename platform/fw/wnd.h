#pragma once

#include <cstdint>

#include "platform/fw/cmd_target.h"
#include "platform/gdi/gdi_types.h"
#include "platform/win/message_queue.h"

// A window object: the C++ side of one window handle. Its window procedure looks each message up
// in the object's message map; WM_COMMAND is routed as a command.
class CWnd : public CCmdTarget {
 public:
  CWnd() = default;
  // A window that still exists goes with its object.
  ~CWnd() override;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND m_hWnd = nullptr;
  HWND GetSafeHwnd() const { return m_hWnd; }
  // The object of a window made through CreateEx; null for any other handle.
  static CWnd* FromHandle(HWND hWnd);

  // Makes the window: a child of pParentWnd, or a top-level window when it is null; CW_USEDEFAULT
  // as width makes a top-level window fill the screen.
  BOOL CreateEx(CWnd* pParentWnd, int32_t x, int32_t y, int32_t width, int32_t height, void* lpParam = nullptr);
  virtual BOOL DestroyWindow();

  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // Gives the window a look at a message before it is dispatched; TRUE when it was dealt with.
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  // The object's last call after its window is gone. The object may be deleted here.
  virtual void PostNcDestroy() {}
  // A look at the creation parameters before the window is made; FALSE stops the creation.
  virtual BOOL PreCreateWindow(CREATESTRUCTW& cs);

  CWnd* GetParent() const;
  BOOL EnableWindow(BOOL bEnable);
  BOOL IsWindowEnabled() const;
  BOOL ShowWindow(int nCmdShow);
  void UpdateWindow();
  void Invalidate(BOOL bErase = TRUE);
  void GetClientRect(RECT* lpRect) const;
  void MoveWindow(int32_t x, int32_t y, int32_t width, int32_t height, BOOL bRepaint = TRUE);
  UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, void* lpfnTimer);
  BOOL KillTimer(UINT_PTR nIDEvent);
  CWnd* SetFocus();
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  // Whether the window's message maps have an entry for the message.
  bool HasHandlerFor(UINT message) const { return FindEntry(message, 0) != nullptr; }

 protected:
  // What a message without an entry in any map gets: WM_PAINT validates, WM_CLOSE destroys the
  // window, everything else answers 0.
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // Default processing of the message being handled now.
  LRESULT Default();

 private:
  static LRESULT AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
};
