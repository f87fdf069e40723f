/*
 * Checks how gamepad buttons become key events and how held directions repeat. Translate turns a
 * press or release into a key event and starts or stops the repeat; TakeRepeat then hands out the
 * repeats that are due, and TimeToNextRepeat tells how long a loop may sleep, with UINT32_MAX for
 * no repeat at all. Forget drops what a pad was holding. Every time is passed in by the test, so
 * no real clock is involved.
 */
#include "platform/win/gamepad_buttons.h"

#include <gtest/gtest.h>

#include "platform/win/virtual_keys.h"

namespace {

constexpr int32_t FirstPad = 3;
constexpr int32_t SecondPad = 8;

// The keys repeated from `from` to `to`, looking every millisecond as a busy loop would.
std::vector<std::pair<uint32_t, uint32_t>> RepeatsBetween(GamepadButtons& buttons, uint32_t from, uint32_t to) {
  std::vector<std::pair<uint32_t, uint32_t>> repeats;  // (time, key)
  NativeEvent event;
  // Compares for inequality because the 32-bit time may wrap, where a less-than test would end the
  // loop early. The inner loop is needed because two directions can fall due in the same
  // millisecond.
  for (uint32_t now = from; now != to + 1; ++now) {
    while (buttons.TakeRepeat(now, event)) {
      EXPECT_EQ(event.kind, NativeEvent::Kind::KeyDown);
      EXPECT_TRUE(event.repeat);
      repeats.emplace_back(now, event.key);
    }
  }
  return repeats;
}

TEST(GamepadButtonsTest, EveryButtonOfTheTableIsItsKeyDownAndUpAndNoOtherButtonIsAKey) {
  const struct {
    GamepadButton button;
    uint32_t key;
  } table[] = {
      {GamepadButton::DpadLeft, VK_LEFT}, {GamepadButton::DpadRight, VK_RIGHT},
      {GamepadButton::DpadDown, VK_DOWN}, {GamepadButton::DpadUp, VK_UP},
      {GamepadButton::X, VK_UP},          {GamepadButton::A, VK_RETURN},
      {GamepadButton::B, VK_ESCAPE},      {GamepadButton::Start, VK_F1},
      {GamepadButton::Back, VK_F2},       {GamepadButton::Y, VK_PAUSE},
  };
  for (const auto& row : table) {
    // A fresh object for each row, so that no button held by an earlier row affects it; two of the
    // buttons share VK_UP.
    GamepadButtons buttons;
    NativeEvent event;
    ASSERT_TRUE(buttons.Translate(FirstPad, row.button, true, 0, event)) << static_cast<int>(row.button);
    EXPECT_EQ(event.kind, NativeEvent::Kind::KeyDown);
    EXPECT_EQ(event.key, row.key);
    EXPECT_FALSE(event.repeat);
    EXPECT_EQ(event.modifiers, 0u);
    ASSERT_TRUE(buttons.Translate(FirstPad, row.button, false, 10, event));
    EXPECT_EQ(event.kind, NativeEvent::Kind::KeyUp);
    EXPECT_EQ(event.key, row.key);
  }
  // The shoulders turn the piece through the wheel's library; the sticks and the rest are nothing here.
  for (GamepadButton other : {GamepadButton::LeftShoulder, GamepadButton::RightShoulder, GamepadButton::Guide,
                              GamepadButton::LeftStick, GamepadButton::RightStick}) {
    GamepadButtons buttons;
    NativeEvent event;
    EXPECT_FALSE(buttons.Translate(FirstPad, other, true, 0, event)) << static_cast<int>(other);
    EXPECT_EQ(buttons.TimeToNextRepeat(0), UINT32_MAX);
  }
}

TEST(GamepadButtonsTest, AHeldDirectionRepeatsAfter250MsThenEvery50MsUntilReleased) {
  GamepadButtons buttons;
  NativeEvent event;
  ASSERT_TRUE(buttons.Translate(FirstPad, GamepadButton::DpadLeft, true, 1000, event));
  EXPECT_EQ(buttons.TimeToNextRepeat(1000), 250u);
  // Due at 1000 + 250 = 1250, which is 1 ms away.
  EXPECT_EQ(buttons.TimeToNextRepeat(1249), 1u);
  const auto repeats = RepeatsBetween(buttons, 1000, 1400);
  const std::vector<std::pair<uint32_t, uint32_t>> expected{
      {1250, VK_LEFT}, {1300, VK_LEFT}, {1350, VK_LEFT}, {1400, VK_LEFT}};
  EXPECT_EQ(repeats, expected);
  EXPECT_EQ(buttons.TimeToNextRepeat(1400), 50u);
  ASSERT_TRUE(buttons.Translate(FirstPad, GamepadButton::DpadLeft, false, 1420, event));
  EXPECT_EQ(buttons.TimeToNextRepeat(1420), UINT32_MAX);
  EXPECT_TRUE(RepeatsBetween(buttons, 1420, 2000).empty());
}

TEST(GamepadButtonsTest, OnlyTheDpadRepeatsAndALateLookGetsOneRepeatNotABurst) {
  GamepadButtons buttons;
  NativeEvent event;
  for (auto button : {GamepadButton::A, GamepadButton::X, GamepadButton::B, GamepadButton::Start, GamepadButton::Back,
                      GamepadButton::Y}) {
    buttons.Translate(FirstPad, button, true, 0, event);
  }
  EXPECT_EQ(buttons.TimeToNextRepeat(0), UINT32_MAX);
  buttons.Translate(FirstPad, GamepadButton::DpadDown, true, 0, event);
  // From 250 to 1000 in steps of 50, sixteen repeats have fallen due. One is handed out, and the
  // next comes 50 ms after this look, at 1050.
  ASSERT_TRUE(buttons.TakeRepeat(1000, event));
  EXPECT_FALSE(buttons.TakeRepeat(1000, event));
  EXPECT_EQ(buttons.TimeToNextRepeat(1000), 50u);
}

TEST(GamepadButtonsTest, TwoPadsRepeatApartAndAPadPulledOutStopsOnlyItsOwn) {
  GamepadButtons buttons;
  NativeEvent event;
  buttons.Translate(FirstPad, GamepadButton::DpadLeft, true, 0, event);
  buttons.Translate(SecondPad, GamepadButton::DpadLeft, true, 100, event);
  buttons.Translate(SecondPad, GamepadButton::DpadRight, true, 100, event);
  // The second pad letting go of Left leaves the first pad's Left repeating.
  buttons.Translate(SecondPad, GamepadButton::DpadLeft, false, 200, event);
  // The first pad's Left, held since 0, repeats from 250 on; the second pad's Right, held since
  // 100, from 350 on. The second pad's Left would also have come at 350 had it not been released
  // at 200.
  const std::vector<std::pair<uint32_t, uint32_t>> both{
      {250, VK_LEFT}, {300, VK_LEFT}, {350, VK_LEFT}, {350, VK_RIGHT}};
  EXPECT_EQ(RepeatsBetween(buttons, 200, 350), both);
  buttons.Forget(FirstPad);
  const std::vector<std::pair<uint32_t, uint32_t>> second{{400, VK_RIGHT}, {450, VK_RIGHT}};
  // Starts at 351 because the repeats of 350 are already taken. Without Forget, the first pad's
  // Left would come again at 400.
  EXPECT_EQ(RepeatsBetween(buttons, 351, 450), second);
}

TEST(GamepadButtonsTest, RepeatsKeepTheirPaceWhereTheClockWraps) {
  GamepadButtons buttons;
  NativeEvent event;
  // 101 ms before the count returns to 0, so the first repeat is due at 149, a smaller number than
  // the time of the press.
  const uint32_t start = UINT32_MAX - 100;
  buttons.Translate(FirstPad, GamepadButton::DpadRight, true, start, event);
  EXPECT_EQ(buttons.TimeToNextRepeat(start), 250u);
  EXPECT_FALSE(buttons.TakeRepeat(start + 249, event));
  EXPECT_TRUE(buttons.TakeRepeat(start + 250, event));
}

}  // namespace
