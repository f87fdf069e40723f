/*
 * Looks up strings, accelerators, menus, a menu bar and dialogs by id, and checks them against
 * fixed values and against one another. An unknown id comes back from some finders as something
 * empty and from others as a null pointer, so the tests assert on a pointer before they read
 * through it. The tables are linked by id and index: the menu bar leads to its strings and
 * drop-downs.
 */
#include "res/resource_tables.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ResourceTablesTest, StringsAreFoundByIdAndMissingOnesAreEmpty) {
  EXPECT_EQ(FindStringResource(IDS_NEW), L"New");
  EXPECT_EQ(FindStringResource(IDS_MENU), L"Menu");
  EXPECT_EQ(FindStringResource(IDS_APP_TITLE), L"Dropwheel");
  // Nine letters and a line break make the ten characters compared; what follows the first line of
  // this string is left open.
  EXPECT_EQ(FindStringResource(IDR_MAINFRAME).substr(0, 10), L"Dropwheel\n");
  EXPECT_TRUE(FindStringResource(1).empty());
  EXPECT_TRUE(FindAcceleratorResource(1).empty());
  EXPECT_TRUE(FindMenuResource(1).empty());
  EXPECT_EQ(FindMenuBarResource(1), nullptr);
  EXPECT_EQ(FindDialogResource(1), nullptr);
}

// The menu bar names its texts and its drop-down by id and index; each must lead somewhere.
TEST(ResourceTablesTest, MenuBarButtonsNameExistingStringsAndPopups) {
  const MenuBarResource* bar = FindMenuBarResource(IDR_MAINFRAME);
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->buttons.size(), 2u);
  const auto popups = FindMenuResource(bar->menuId);
  for (const MenuBarButtonResource& button : bar->buttons) {
    EXPECT_FALSE(FindStringResource(button.stringId).empty()) << button.stringId;
    // A button either opens a drop-down, with submenu as a zero-based index into popups, or holds
    // NOSUBMENU, which is no index and must not be compared with the size.
    if (button.submenu != NOSUBMENU) {
      EXPECT_LT(button.submenu, popups.size());
    }
  }
  EXPECT_EQ(bar->buttons[0].command, framework_command::FileNew);
  EXPECT_EQ(bar->buttons[1].submenu, 0);
  ASSERT_EQ(popups[0].items.size(), 4u);
  EXPECT_EQ(popups[0].items[0].text, L"Preferences...");
  EXPECT_EQ(popups[0].items[0].command, ID_APP_PREFERENCES);
  EXPECT_EQ(popups[0].items[1].text, L"Best scores...");
  EXPECT_EQ(popups[0].items[1].command, ID_APP_BEST_SCORES);
  EXPECT_EQ(popups[0].items[2].text, L"About Dropwheel...");
  EXPECT_EQ(popups[0].items[3].command, framework_command::AppExit);
}

TEST(ResourceTablesTest, EveryDialogControlLiesInsideItsDialog) {
  for (uint16_t id : {IDD_CONFIRM_NEW, IDD_ABOUTBOX, IDD_ABOUTBOX_WIDE, IDD_BEST_SCORES, IDD_PREFERENCES}) {
    const DialogResource* dialog = FindDialogResource(id);
    ASSERT_NE(dialog, nullptr) << id;
    for (const DialogControlResource& control : dialog->controls) {
      EXPECT_GE(control.x, 0);
      EXPECT_GE(control.y, 0);
      // A control may touch the dialog's right or bottom edge: x + cx equal to the dialog's cx
      // passes, one unit more fails.
      EXPECT_LE(control.x + control.cx, dialog->cx) << id << " control " << control.id;
      EXPECT_LE(control.y + control.cy, dialog->cy) << id << " control " << control.id;
    }
  }
}

TEST(ResourceTablesTest, OnlyTheNoButtonOfTheNewGameQuestionIsATabStop) {
  const DialogResource* dialog = FindDialogResource(IDD_CONFIRM_NEW);
  ASSERT_NE(dialog, nullptr);
  int tabStops = 0;
  for (const DialogControlResource& control : dialog->controls) {
    // Counting the stops as well as checking the id catches both a second stop and a dialog with
    // none.
    if (control.tabStop) {
      ++tabStops;
      EXPECT_EQ(control.id, 2);
    }
  }
  EXPECT_EQ(tabStops, 1);
}

TEST(ResourceTablesTest, BothAboutBoxesShowNameVersionAndCreditOnTheirFirstLine) {
  for (uint16_t id : {IDD_ABOUTBOX, IDD_ABOUTBOX_WIDE}) {
    const DialogResource* dialog = FindDialogResource(id);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->captionOkButton);
    ASSERT_EQ(dialog->controls[1].id, 202);
    const std::wstring line(dialog->controls[1].text);
    EXPECT_TRUE(line.starts_with(L"Dropwheel Version 0.3 by ")) << id;
    // The prefix has 25 characters, so a line of 26 or more passes: the name after it is required
    // but not compared.
    EXPECT_GT(line.size(), std::wstring_view(L"Dropwheel Version 0.3 by ").size()) << "an author follows";
  }
}

// The phone's question has the title bar's OK button, which confirms like YES.
TEST(ResourceTablesTest, TheNewGameQuestionHasTheTitleBarOkButton) {
  const DialogResource* dialog = FindDialogResource(IDD_CONFIRM_NEW);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->captionOkButton);
}

}  // namespace
