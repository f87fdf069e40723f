#include <gtest/gtest.h>

#include <string_view>

#include "platform/fw/dialog_layout.h"
#include "platform/fw/ui_style.h"
#include "res/resource_tables.h"

namespace {

int32_t WidthOf(std::wstring_view text, const CFont& font) {
  int32_t width = 0;
  for (wchar_t c : text) width += font.GlyphOf(c).advance;
  return width;
}

// The name, version and credit line must show whole in its one-line field, in both boxes.
TEST(AboutBox, EachLineFitsItsFieldInTheDialogFont) {
  const CFont& font = ui_style::Font();
  const DialogBaseUnits units = DialogBaseUnits::Of(font);
  for (uint16_t id : {IDD_ABOUTBOX, IDD_ABOUTBOX_WIDE}) {
    const DialogResource* dialog = FindDialogResource(id);
    ASSERT_NE(dialog, nullptr);
    for (const DialogControlResource& control : dialog->controls) {
      EXPECT_LE(WidthOf(control.text, font), units.ToPixelsX(control.cx))
          << "dialog " << id << " control " << control.id;
    }
  }
}

}  // namespace
