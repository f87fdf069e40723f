/*
 * Feeds made-up SDL key events, one case's presses at a time, to a fresh FullscreenKeys and
 * compares what Take returns for each of them. The cases pin that F11 or Enter with Alt toggles
 * once, that the repeats and the release of that press are swallowed, and that other presses come
 * back as NotOurs. Order matters, since the outcome of a repeat or a release follows from the
 * press before it.
 */
#include "platform/sdl/fullscreen_keys.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Outcome = FullscreenKeys::Outcome;

struct Press {
  uint32_t type;
  SDL_Keycode key;
  uint16_t mod = KMOD_NONE;
  uint8_t repeat = 0;
};

// The two lists run in parallel, one outcome for each press; a differing count fails the
// comparison too.
struct KeysCase {
  const char* name;
  std::vector<Press> presses;
  std::vector<Outcome> outcomes;
};

class FullscreenKeysTest : public testing::TestWithParam<KeysCase> {};

TEST_P(FullscreenKeysTest, SwitchOnceAndKeepTheWholePressFromTheProgram) {
  const KeysCase& c = GetParam();
  FullscreenKeys keys;
  std::vector<Outcome> outcomes;
  // One object takes the whole sequence, so what it remembers of a held key carries over: in
  // alt_enter_released_after_alt the release arrives without Alt and must still be swallowed.
  for (const Press& press : c.presses) {
    SDL_KeyboardEvent event{};
    event.type = press.type;
    event.keysym.sym = press.key;
    event.keysym.mod = press.mod;
    event.repeat = press.repeat;
    outcomes.push_back(keys.Take(event));
  }
  EXPECT_EQ(outcomes, c.outcomes);
}

constexpr uint32_t Down = SDL_KEYDOWN, Up = SDL_KEYUP;

INSTANTIATE_TEST_SUITE_P(
    Sequences, FullscreenKeysTest,
    testing::Values(
        KeysCase{"f11_held_and_released",
                 {{Down, SDLK_F11}, {Down, SDLK_F11, KMOD_NONE, 1}, {Up, SDLK_F11}},
                 {Outcome::Toggle, Outcome::Swallow, Outcome::Swallow}},
        KeysCase{"alt_enter_released_after_alt",
                 {{Down, SDLK_RETURN, KMOD_LALT}, {Down, SDLK_RETURN, KMOD_LALT, 1}, {Up, SDLK_RETURN}},
                 {Outcome::Toggle, Outcome::Swallow, Outcome::Swallow}},
        KeysCase{"keypad_enter_with_right_alt",
                 {{Down, SDLK_KP_ENTER, KMOD_RALT}, {Up, SDLK_KP_ENTER, KMOD_RALT}},
                 {Outcome::Toggle, Outcome::Swallow}},
        KeysCase{"plain_enter_is_the_programs",
                 {{Down, SDLK_RETURN}, {Down, SDLK_RETURN, KMOD_NONE, 1}, {Up, SDLK_RETURN}},
                 {Outcome::NotOurs, Outcome::NotOurs, Outcome::NotOurs}},
        KeysCase{"enter_with_ctrl_and_alt_is_the_programs",
                 {{Down, SDLK_RETURN, KMOD_LALT | KMOD_LCTRL}, {Up, SDLK_RETURN, KMOD_LALT | KMOD_LCTRL}},
                 {Outcome::NotOurs, Outcome::NotOurs}},
        KeysCase{"enter_after_alt_enter_is_the_programs_again",
                 {{Down, SDLK_RETURN, KMOD_LALT}, {Up, SDLK_RETURN, KMOD_LALT}, {Down, SDLK_RETURN}, {Up, SDLK_RETURN}},
                 {Outcome::Toggle, Outcome::Swallow, Outcome::NotOurs, Outcome::NotOurs}},
        KeysCase{"other_keys_with_alt_are_the_programs",
                 {{Down, SDLK_LEFT, KMOD_LALT}, {Up, SDLK_LEFT, KMOD_LALT}, {Down, SDLK_F2}},
                 {Outcome::NotOurs, Outcome::NotOurs, Outcome::NotOurs}}),
    [](const testing::TestParamInfo<KeysCase>& param) { return param.param.name; });

}  // namespace
