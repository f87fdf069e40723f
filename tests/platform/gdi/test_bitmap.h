#pragma once

#include <cstdint>

// A bitmap selected into its own memory context, with direct access to its pixel values, for
// tests that draw through the context and look at what landed.
#include <gtest/gtest.h>

#include "platform/gdi/dc.h"

class TestBitmap {
 public:
  TestBitmap(int32_t width, int32_t height, unsigned bitsPerPixel, const RGBQUAD* table = nullptr) {
    EXPECT_TRUE(bitmap.CreateDIBSection(width, height, 1, bitsPerPixel, table));
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&bitmap);
  }
  ~TestBitmap() { dc.DeleteDC(); }

  DibSection& Dib() const { return *bitmap.GetSafeHandle(); }
  uint32_t Value(int32_t x, int32_t y) const { return Dib().GetValue(x, y); }
  COLORREF Colour(int32_t x, int32_t y) const { return Dib().ColourOf(Value(x, y)); }
  void Fill(uint32_t value) {
    for (int32_t y = 0; y < Dib().Height(); ++y)
      for (int32_t x = 0; x < Dib().Width(); ++x) Dib().SetValue(x, y, value);
  }
  // How many pixels hold something other than value.
  int Count(uint32_t value, bool equal = true) const {
    int count = 0;
    for (int32_t y = 0; y < Dib().Height(); ++y)
      for (int32_t x = 0; x < Dib().Width(); ++x) count += (Value(x, y) == value) == equal ? 1 : 0;
    return count;
  }

  CBitmap bitmap;
  CDC dc;
};
