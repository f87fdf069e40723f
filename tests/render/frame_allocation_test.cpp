// Proves that composing frames allocates nothing: the global allocation functions count their
// calls while frames of every kind are composed, the first ones after the set-up included.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "fixture_art.h"
#include "game/board.h"
#include "game/game_state.h"
#include "render/frame_composer.h"
#include "tests/support/test_fonts.h"

// Every form is replaced, so that every allocation is counted and all of them come from malloc()
// and go back to free(), a pairing the sanitizer accepts. Kept out of line: inlined, they would show
// the compiler malloc() paired with operator delete and free() paired with a new-expression.
namespace {
std::atomic<long> g_allocations{0};

[[gnu::noinline]] void* Allocate(std::size_t size) noexcept {
  ++g_allocations;
  return std::malloc(size == 0 ? 1 : size);
}
}  // namespace

[[gnu::noinline]] void* operator new(std::size_t size) {
  if (void* memory = Allocate(size)) return memory;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) { return operator new(size); }
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete[](void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

namespace {

class FrameComposition : public testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(UseTestFonts("game-faces.conf")); }
};

TEST_F(FrameComposition, AllocatesNothing) {
  for (const ClientSize size : {ClientSize{480, 588}, ClientSize{640, 480}}) {
    FrameComposer composer([size] { return size; }, fixture::FindArt);
    composer.InitialSetup();
    const int32_t states[] = {GAME_IDLE, GAME_RUNNING, GAME_PAUSED, GAME_OVER, GAME_RUNNING};

    const long before = g_allocations;
    for (int frame = 0; frame < 200; ++frame) {
      const int32_t state = states[frame / 40];
      g_board.cells[static_cast<std::size_t>(frame % BoardCellCount)] = static_cast<int8_t>(frame % 5);
      composer.RedrawAll(state);
      if (state == GAME_IDLE) {
        composer.DrawMessage(L"Press \"New\" to start a new game", RGB(255, 255, 0), RECT{0, 254, 480, 334});
        continue;
      }
      composer.DrawBoard();
      composer.DrawNextPiece(Piece{4, -1, static_cast<int8_t>(frame % 7), static_cast<int8_t>(frame % 4),
                                   static_cast<int8_t>(frame % 4), 0});
      composer.DrawPanel(1 + frame % 20, frame * 4999);
      composer.DrawMessage(L"Game Over", RGB(255, 128, 128), RECT{0, 254, 480, 334});
    }
    EXPECT_EQ(g_allocations - before, 0);
  }
}

// The program's texts are ASCII, whose glyphs are made with the font; any other character is
// made on its first use and kept.
TEST_F(FrameComposition, RasterisesACharacterBeyondAsciiOnlyOnce) {
  FrameComposer composer([] { return ClientSize{480, 588}; }, fixture::FindArt);
  composer.InitialSetup();
  composer.RedrawAll(GAME_OVER);
  const long before = g_allocations;
  composer.DrawMessage(L"Fin de la partie \u00e9", RGB(255, 128, 128), RECT{0, 254, 480, 334});
  const long first = g_allocations;
  for (int frame = 0; frame < 50; ++frame) {
    composer.RedrawAll(GAME_OVER);
    composer.DrawMessage(L"\u00e9t\u00e9", RGB(255, 128, 128), RECT{0, 254, 480, 334});
  }
  EXPECT_GT(first - before, 0);
  EXPECT_EQ(g_allocations - first, 0);
}

}  // namespace
