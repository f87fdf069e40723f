#include "platform/web/web_screen.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>

#include "platform/web/page_events.h"
#include "platform/win/test_seams.h"
#include "platform/win/tick_count.h"

namespace {

// The page's side of the screen lives in page.js (Module.page).
// clang-format off
EM_JS(int, PageHasCanvas, (), { return Module.page.hasCanvas() ? 1 : 0; });
EM_JS(int, PageHasEvents, (), { return Module.page.events.length > 0 ? 1 : 0; });
// Returns to the program after timeoutMs, or at once when the page has an event for it; the
// browser runs meanwhile (Asyncify unwinds the program's stack and winds it up again).
EM_JS(void, PageWaitForEvents, (uint32_t timeoutMs), {
  Asyncify.handleSleep(function(wakeUp) { Module.page.waitForEvents(timeoutMs, wakeUp); });
});
EM_JS(int, PageTakeEvent, (int32_t* fields), { return Module.page.takeEvent(HEAP32, fields >> 2) ? 1 : 0; });
EM_JS(void, PagePushKind, (int32_t kind), { Module.page.push(kind); });
EM_JS(void, PageMeasure, (int32_t* room), { Module.page.measure(HEAP32, room >> 2); });
EM_JS(void, PageKeepAwake, (int on), { Module.page.keepAwake(on !== 0); });
EM_JS(int, PageFocused, (), { return Module.page.focused() ? 1 : 0; });
EM_JS(int, PagePrefersLessMotion, (), {
  return typeof matchMedia === "function" && matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0;
});
EM_JS(int, PageHasOwnClock, (), { return Module.page.clock !== null ? 1 : 0; });
EM_JS(DWORD, PageClock, (), { return Module.page.clock >>> 0; });
EM_JS(void, PageIdle, (DWORD now), { Module.page.idle(now); });
EM_JS(void, PageShow, (const uint8_t* rgba, int32_t width, int32_t height, int32_t top, int32_t bottom,
                       int32_t scale, int32_t offsetX, int32_t offsetY),
      { Module.page.show(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height, top, bottom, scale,
                         offsetX, offsetY); });
// clang-format on

// The button at `index` of the browser's standard gamepad layout; none for the triggers and for
// what lies beyond the layout.
std::optional<GamepadButton> StandardLayoutButton(int32_t index) {
  switch (index) {
    case 0: return GamepadButton::A;
    case 1: return GamepadButton::B;
    case 2: return GamepadButton::X;
    case 3: return GamepadButton::Y;
    case 4: return GamepadButton::LeftShoulder;
    case 5: return GamepadButton::RightShoulder;
    case 8: return GamepadButton::Back;
    case 9: return GamepadButton::Start;
    case 10: return GamepadButton::LeftStick;
    case 11: return GamepadButton::RightStick;
    case 12: return GamepadButton::DpadUp;
    case 13: return GamepadButton::DpadDown;
    case 14: return GamepadButton::DpadLeft;
    case 15: return GamepadButton::DpadRight;
    case 16: return GamepadButton::Guide;
    default: return std::nullopt;
  }
}

// The 5-6-5 colour widened as the desktop's presentation widens it: each channel's top bits
// repeated into the bits below.
void Widen(uint16_t value, uint8_t* rgba) {
  const uint32_t red = value >> 11;
  const uint32_t green = (value >> 5) & 63;
  const uint32_t blue = value & 31;
  rgba[0] = static_cast<uint8_t>(red << 3 | red >> 2);
  rgba[1] = static_cast<uint8_t>(green << 2 | green >> 4);
  rgba[2] = static_cast<uint8_t>(blue << 3 | blue >> 2);
  rgba[3] = 255;
}

// What the program keeps when the page is hidden or left.
std::function<void()>& KeepBeforeLeaving() {
  static std::function<void()> keep;
  return keep;
}

}  // namespace

// The page calls this while it can still run: at once when hidden, and when left.
extern "C" EMSCRIPTEN_KEEPALIVE void dropwheel_page_leaving() {
  if (KeepBeforeLeaving()) KeepBeforeLeaving()();
}

std::unique_ptr<NativeScreen> OpenNativeScreen(const NativeScreenOptions& options, std::string& error) {
  return WebScreen::Open(options, error);
}

bool NativeThreadsAvailable() { return false; }

std::unique_ptr<WebScreen> WebScreen::Open(const NativeScreenOptions& options, std::string& error) {
  if (PageHasCanvas() == 0) {
    error = "the page has no canvas to draw in";
    return nullptr;
  }
  std::unique_ptr<WebScreen> screen(new WebScreen);
  screen->m_zoomLimits = options.zoomLimits;
  screen->m_phoneWidth = options.width;
  screen->m_phoneHeight = options.height;
  KeepBeforeLeaving() = options.keepBeforeLeaving;
  screen->m_focused = PageFocused() != 0;
  // A test that loads the page with a clock of its own moves the program's time itself.
  if (PageHasOwnClock() != 0) SetTickCountSource(&PageClock);
  screen->MeasureScaling();
  return screen;
}

void WebScreen::MeasureScaling() {
  // The room the canvas has for the frame, in device pixels: its left, top, width and height.
  std::array<int32_t, PAGE_ROOM_FIELD_COUNT> room{};
  PageMeasure(room.data());
  m_roomX = room[PAGE_ROOM_X];
  m_roomY = room[PAGE_ROOM_Y];
  m_scaling =
      Scaling::ForPhoneScreen(room[PAGE_ROOM_WIDTH], room[PAGE_ROOM_HEIGHT], m_phoneWidth, m_phoneHeight, m_zoomLimits);
}

void WebScreen::KeepScreenOn(bool on) {
  if (on == m_keptOn) return;
  m_keptOn = on;
  PageKeepAwake(on ? 1 : 0);
}

bool WebScreen::PrefersLessMotion() const { return PagePrefersLessMotion() != 0; }

void WebScreen::GatherEvents(uint32_t timeoutMs) {
  // The one place the program waits: the browser runs its own tasks (events, painting) meanwhile.
  // The wait ends in time for a held d-pad direction's next repeat.
  timeoutMs = std::min(timeoutMs, m_gamepadButtons.TimeToNextRepeat(GetTickCount()));
  if (timeoutMs == 0 || PageHasEvents() != 0) return;
  PageIdle(GetTickCount());
  PageWaitForEvents(timeoutMs);
}

bool WebScreen::TakeGamepadEvent(int32_t kind, int32_t button, bool pressed, int32_t gamepad, NativeEvent& event) {
  if (kind == PAGE_GAMEPAD_GONE) {
    m_gamepadButtons.Forget(gamepad);
    return false;
  }
  const std::optional<GamepadButton> ours = StandardLayoutButton(button);
  return ours && m_gamepadButtons.Translate(gamepad, *ours, pressed, GetTickCount(), event);
}

bool WebScreen::NextEvent(NativeEvent& event) {
  // A held d-pad direction repeats on the program's clock.
  if (m_gamepadButtons.TakeRepeat(GetTickCount(), event)) return true;
  std::array<int32_t, PAGE_FIELD_COUNT> fields{};
  for (;;) {
    if (PageTakeEvent(fields.data()) == 0) return false;
    if (fields[PAGE_KIND] < PAGE_GAMEPAD_BUTTON) break;
    if (TakeGamepadEvent(fields[PAGE_KIND], fields[PAGE_KEY], fields[PAGE_REPEAT] != 0, fields[PAGE_MODIFIERS],
                         event)) {
      return true;
    }
  }
  event = NativeEvent{};
  event.kind = static_cast<NativeEvent::Kind>(fields[PAGE_KIND]);
  event.key = static_cast<uint32_t>(fields[PAGE_KEY]);
  event.repeat = fields[PAGE_REPEAT] != 0;
  event.modifiers = static_cast<uint32_t>(fields[PAGE_MODIFIERS]);
  event.wheel = fields[PAGE_WHEEL];
  switch (event.kind) {
    case NativeEvent::Kind::MouseDown:
    case NativeEvent::Kind::MouseUp:
    case NativeEvent::Kind::MouseMove:
      event.x = m_scaling.FrameX(fields[PAGE_X] - m_roomX);
      event.y = m_scaling.FrameY(fields[PAGE_Y] - m_roomY);
      break;
    case NativeEvent::Kind::Resized:
      MeasureScaling();
      m_shownWidth = 0;
      event.width = m_scaling.frameWidth;
      event.height = m_scaling.frameHeight;
      break;
    case NativeEvent::Kind::Exposed: m_shownWidth = 0; break;
    case NativeEvent::Kind::FocusGained: m_focused = true; break;
    case NativeEvent::Kind::FocusLost: m_focused = false; break;
    default: break;
  }
  return true;
}

void WebScreen::Wake() { PagePushKind(static_cast<int32_t>(NativeEvent::Kind::Wake)); }

void WebScreen::Present(const uint16_t* firstRow, int32_t width, int32_t height, std::ptrdiff_t rowStep,
                        int32_t changedTop, int32_t changedBottom) {
  if (width <= 0 || height <= 0) return;
  if (width != m_shownWidth || height != m_shownHeight) {
    m_rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    m_shownWidth = width;
    m_shownHeight = height;
    changedTop = 0;
    changedBottom = height;
  }
  changedTop = std::clamp(changedTop, 0, height);
  changedBottom = std::clamp(changedBottom, changedTop, height);
  // A frame with no changed rows leaves the canvas alone.
  if (changedTop == changedBottom) return;
  const auto* rowBytes = reinterpret_cast<const uint8_t*>(firstRow);
  for (int32_t y = changedTop; y < changedBottom; ++y) {
    const auto* row = reinterpret_cast<const uint16_t*>(rowBytes + rowStep * y);
    uint8_t* out = m_rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4;
    for (int32_t x = 0; x < width; ++x) Widen(row[x], out + static_cast<std::ptrdiff_t>(x) * 4);
  }
  PageShow(m_rgba.data(), width, height, changedTop, changedBottom, m_scaling.scale, m_roomX + m_scaling.offsetX,
           m_roomY + m_scaling.offsetY);
}
