/*
 * Exercises a memory device context: selecting objects, deleting and creating it again, moving the
 * pen position and reading the colour table. Selections and setters return the previous state, so
 * many checks learn the current state by making the next change.
 */
#include <gtest/gtest.h>

#include "platform/gdi/colour_conversion.h"
#include "test_bitmap.h"

namespace {

TEST(CDC, SelectingReturnsWhatWasSelectedBefore) {
  CDC dc;
  CBitmap first;
  CBitmap second;
  ASSERT_TRUE(first.CreateDIBSection(2, 2, 1, 16, nullptr));
  ASSERT_TRUE(second.CreateDIBSection(2, 2, 1, 16, nullptr));
  EXPECT_EQ(dc.SelectObject(&first), nullptr) << "a context never created refuses";
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  // Null is also the answer to a first successful selection; the next line, which gets first back,
  // shows that this one worked.
  EXPECT_EQ(dc.SelectObject(&first), nullptr);
  EXPECT_EQ(dc.SelectObject(&second), &first);
  CFont font;
  // Fonts and bitmaps are tracked apart, so the selected bitmap is not what comes back here.
  EXPECT_EQ(dc.SelectObject(&font), nullptr);
  EXPECT_EQ(dc.SelectObject(static_cast<CFont*>(nullptr)), &font);
  CBitmap empty;
  EXPECT_EQ(dc.SelectObject(&empty), nullptr) << "an empty bitmap is refused";
  // The refusal left second in place, so it is returned now.
  EXPECT_EQ(dc.SelectObject(&first), &second);
}

TEST(CDC, DeletingForgetsEverythingAndCreatingStartsFromDefaults) {
  TestBitmap canvas(4, 4, 16);
  CPen white(PS_SOLID, 1, RGB(255, 255, 255));
  canvas.dc.SelectObject(&white);
  canvas.dc.SetTextColor(RGB(1, 2, 3));
  EXPECT_TRUE(canvas.dc.DeleteDC());
  EXPECT_FALSE(canvas.dc.DeleteDC());
  EXPECT_FALSE(canvas.dc.LineTo(3, 3));
  ASSERT_TRUE(canvas.dc.CreateCompatibleDC(nullptr));
  // Each setter returns the value it replaces, which here is the default of the new context.
  EXPECT_EQ(canvas.dc.SetTextColor(0), RGB(0, 0, 0));
  EXPECT_EQ(canvas.dc.SetBkMode(TRANSPARENT), OPAQUE);
  EXPECT_EQ(canvas.dc.SetBkColor(0), RGB(255, 255, 255));
  EXPECT_EQ(canvas.dc.SelectObject(&white), nullptr) << "the default pen was selected again";
  EXPECT_FALSE(canvas.dc.LineTo(1, 1)) << "no bitmap to draw into";
}

TEST(CDC, MoveToReturnsTheOldPositionAndLineToMovesIt) {
  TestBitmap canvas(8, 8, 24);
  CPen white(PS_SOLID, 1, RGB(255, 255, 255));
  canvas.dc.SelectObject(&white);
  const POINT start = canvas.dc.MoveTo(2, 2);
  EXPECT_EQ(start.x, 0);
  EXPECT_EQ(start.y, 0);
  canvas.dc.LineTo(6, 2);
  canvas.dc.LineTo(6, 6);
  const POINT end = canvas.dc.MoveTo(0, 0);
  EXPECT_EQ(end.x, 6);
  EXPECT_EQ(end.y, 6);
  // The first line covers x 2 to 5 and the second y 2 to 5. The corner (6, 2) belongs to the
  // second line, and the end (6, 6) stays undrawn.
  EXPECT_EQ(canvas.Count(0xFFFFFF), 8);
}

TEST(CDC, ReadsTheSelectedBitmapsColourTable) {
  TestBitmap tile(3, 3, 4);
  RGBQUAD table[20] = {};
  EXPECT_EQ(tile.dc.GetDIBColorTable(0, 20, table), 16u);
  EXPECT_EQ(ColourOfEntry(table[12]), RGB(0, 0, 255));
  // Only entries 14 and 15 remain from there, so two are copied and entry 15 lands in table[1].
  EXPECT_EQ(tile.dc.GetDIBColorTable(14, 5, table), 2u);
  EXPECT_EQ(ColourOfEntry(table[1]), RGB(255, 255, 255));
  EXPECT_EQ(tile.dc.GetDIBColorTable(16, 1, table), 0u);
  TestBitmap deep(3, 3, 16);
  EXPECT_EQ(deep.dc.GetDIBColorTable(0, 16, table), 0u);
}

}  // namespace
