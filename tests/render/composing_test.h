#pragma once

#include <gtest/gtest.h>

#include "game/board.h"
#include "render/background_cache.h"
#include "tests/support/test_fonts.h"

// A test that composes frames: the project's fonts, an empty well, and a background cache that was
// never built, as at the program's start.
class ComposingTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(UseTestFonts("game-faces.conf")); }

  void SetUp() override {
    ForgetBackgroundCache();
    g_board.Clear();
  }
};
