#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/fw/dialog_layout.h"
#include "platform/fw/resources.h"
#include "platform/fw/wnd.h"

// A modal dialog made from a dialog template. As on the phone it covers the whole window, with
// its title at the top (and the title bar's OK button when the template asks for it) and an
// empty soft-key bar at the bottom. Enter presses the focused button, or sends IDOK when no
// button has the focus; Escape sends IDCANCEL; Tab moves the focus to the next button, an arrow
// key to the nearest button that way (at an edge, on to the next or the one before); buttons
// are pressed by mouse or touch. Its items are laid out again whenever its size changes (the
// screen's size changed), and a text that is wider than its item is wrapped.
class CDialog : public CWnd {
 public:
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

  // Disables the owner (the main window when no parent was given), runs the dialog until it
  // ends, enables the owner again and returns the result: IDOK, IDCANCEL or what EndDialog got.
  // -1 when the template is missing or the window cannot be made.
  virtual int DoModal();
  virtual BOOL OnInitDialog();
  void EndDialog(int nResult);
  // From OnInitDialog on: the text of the template's item nID. No such item, no change.
  void SetDlgItemTextW(int nID, const wchar_t* text);
  // From OnInitDialog on: a static item shown on a band of the highlight colour, as the chosen
  // line of a menu is. Items side by side make one band.
  void HighlightDlgItem(int nID, bool highlight);

  BOOL PreTranslateMessage(MSG* pMsg) override;
  const MessageMap* GetMessageMap() const override;

 protected:
  // A dialog made from a template built by the program rather than loaded by id.
  CDialog(DialogTemplate dialog, CWnd* pParentWnd);

  virtual void OnOK();
  virtual void OnCancel();
  // Where the template's items lie in a client area of this size: by default where the
  // template's dialog units put them, below the title bar.
  virtual std::vector<RECT> LayOut(const RECT& client);

  const DialogTemplate& Template() const { return m_template; }
  const DialogBaseUnits& Units() const { return m_units; }
  int32_t TitleHeight() const { return m_titleHeight; }

 private:
  void OnPaint();
  void OnLButtonDown(UINT nFlags, int x, int y);
  void OnLButtonUp(UINT nFlags, int x, int y);
  // The button (an item index, or CaptionOk) at a point of the client area.
  std::optional<size_t> ButtonAt(int32_t x, int32_t y);
  // The items' rectangles for the client area's present size.
  const std::vector<RECT>& ItemRects();
  void MoveFocus(int step);
  void MoveFocusToward(int across, int down);
  void Press(size_t button);
  RECT CaptionOkRect() const;

  static constexpr size_t CaptionOk = SIZE_MAX;

  UINT m_nIDTemplate;
  CWnd* m_pParentWnd;
  DialogBaseUnits m_units;
  int32_t m_titleHeight = 0;
  DialogTemplate m_template{};
  std::vector<RECT> m_itemRects;
  std::vector<bool> m_itemHighlighted;
  RECT m_laidOutFor{};              // the client area that m_itemRects were laid out for
  std::optional<size_t> m_focus;    // the focused button's item index
  std::optional<size_t> m_pressed;  // the button under a press in progress
  bool m_ended = false;
  int m_nModalResult = -1;
};
