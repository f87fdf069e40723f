#include "platform/fw/message_box.h"

#include <algorithm>
#include <array>
#include <iostream>

#include "platform/fw/ui_style.h"
#include "platform/fw/win_app.h"
#include "platform/gdi/word_wrap.h"
#include "platform/win/desktop.h"
#include "platform/win/wide_text.h"

namespace {

// In dialog units, as the program's own dialogs measure them.
constexpr int16_t Margin = 12;
constexpr int16_t ButtonWidth = 50;
constexpr int16_t ButtonHeight = 14;
constexpr int16_t ButtonGap = 5;

DialogItemTemplate Button(int id, const wchar_t* text, bool first) {
  return {DialogItemTemplate::Kind::PushButton, id, 0, 0, ButtonWidth, ButtonHeight, text, 0, first, true};
}

// The buttons first, so that the focus (the first button) is the first item.
DialogTemplate MessageTemplate(std::wstring title, std::wstring text, UINT nType) {
  DialogTemplate dialog{0, 0, std::move(title), L"", 8, false, {}};
  if (nType == MB_RETRYCANCEL) {
    dialog.items.push_back(Button(IDRETRY, L"Retry", true));
    dialog.items.push_back(Button(IDCANCEL, L"Cancel", false));
  } else {
    dialog.items.push_back(Button(IDOK, L"OK", true));
  }
  dialog.items.push_back({DialogItemTemplate::Kind::Static, -1, 0, 0, 0, 0, std::move(text), 0, false, false});
  return dialog;
}

}  // namespace

CMessageBox::CMessageBox(std::wstring title, std::wstring text, UINT nType)
    : CDialog(MessageTemplate(std::move(title), std::move(text), nType), nullptr) {}

const MessageMap* CMessageBox::GetMessageMap() const {
  // OK and Cancel have no entry here, so they go on to CDialog's map.
  static constexpr std::array entries{::OnCommand<&CMessageBox::OnRetry>(IDRETRY)};
  static const MessageMap map{CDialog::GetMessageMap(), entries};
  return &map;
}

void CMessageBox::OnRetry() { EndDialog(IDRETRY); }

std::vector<RECT> CMessageBox::LayOut(const RECT& client) {
  const DialogBaseUnits& units = Units();
  const int32_t margin = units.ToPixelsX(Margin);
  const std::vector<DialogItemTemplate>& items = Template().items;
  const DialogItemTemplate& text = items.back();
  const int32_t textWidth = std::max(client.right - 2 * margin, 1);
  // A text longer than the box holds (a very long path) is cut, never the buttons below it: they
  // keep their place above the soft-key bar. A box too low for its margins (a 320 x 240 screen)
  // narrows them to keep a line of the text.
  const int32_t buttonHeight = units.ToPixelsY(ButtonHeight);
  const int32_t lineHeight = std::max(ui_style::Font().Height(), 1);
  const int32_t spare = client.bottom - ui_style::BarHeight - TitleHeight() - buttonHeight;
  const int32_t marginY = std::min<int32_t>(units.ToPixelsY(Margin), std::max((spare - lineHeight) / 2, 0));
  const auto wrapped = static_cast<int32_t>(WrapWords(ui_style::Font(), text.text, textWidth).size());
  const int32_t lines = std::max(std::min(wrapped, (spare - 2 * marginY) / lineHeight), 1);
  const int32_t textTop = TitleHeight() + marginY;
  const int32_t textBottom = textTop + lines * lineHeight;

  // Narrower buttons where the box is narrower than the row of them.
  const auto buttons = static_cast<int32_t>(items.size() - 1);
  const int32_t gap = units.ToPixelsX(ButtonGap);
  const int32_t buttonWidth =
      std::max(std::min(units.ToPixelsX(ButtonWidth), (client.right - 2 * margin - (buttons - 1) * gap) / buttons), 1);
  const int32_t rowWidth = buttons * buttonWidth + (buttons - 1) * gap;
  const int32_t buttonTop = textBottom + marginY;
  std::vector<RECT> rects;
  for (int32_t i = 0; i < buttons; ++i) {
    const int32_t left = (client.right - rowWidth) / 2 + i * (buttonWidth + gap);
    rects.push_back({left, buttonTop, left + buttonWidth, buttonTop + buttonHeight});
  }
  rects.push_back({margin, textTop, margin + textWidth, textBottom});
  return rects;
}

int AfxMessageBox(const wchar_t* lpszText, UINT nType) {
  CWinApp* app = AfxGetApp();
  const std::wstring title = app != nullptr ? app->m_pszAppName : std::wstring();
  const std::string titleText = WideToUtf8(title).value_or("");
  const std::string text = WideToUtf8(lpszText).value_or("");
  std::cerr << (titleText.empty() ? text : titleText + ": " + text) << '\n';
  const bool question = nType == MB_RETRYCANCEL;
  // Answering Cancel lets a caller that repeats on Retry stop when nobody can press a button.
  if (GetNativeScreen() == nullptr) return question ? IDCANCEL : IDOK;
  CMessageBox box(title, lpszText, nType);
  const int pressed = box.DoModal();
  // A plain message counts as OK however it was closed; for a question, anything but Retry counts
  // as Cancel.
  if (!question) return IDOK;
  return pressed == IDRETRY ? IDRETRY : IDCANCEL;
}
