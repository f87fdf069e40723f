#include "platform/sdl/sdl_screen.h"

#include <algorithm>
#include <cstdlib>

#include "platform/sdl/event_translation.h"
#include "platform/sdl/first_window.h"
#include "platform/sdl/video_drivers.h"
#include "platform/sdl/video_settings.h"
#include "platform/sdl/wayland_seat.h"
#include "platform/sdl/window_showing.h"
#include "platform/win/tick_count.h"

namespace {

// How often a wait looks at the gamepads while one is plugged in: about once a frame of the
// screen, well within a tick.
constexpr uint32_t GamepadLookMs = 16;

// Where the window may go on the display it is on (the first before it opens), and its frame once
// the window manager has framed it.
Desk DeskOf(SDL_Window* window) {
  Desk desk;
  const int display = window != nullptr ? std::max(SDL_GetWindowDisplayIndex(window), 0) : 0;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(display, &usable) == 0) {
    desk.usableX = usable.x;
    desk.usableY = usable.y;
    desk.usableWidth = usable.w;
    desk.usableHeight = usable.h;
  }
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  if (window != nullptr && SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0) {
    desk.frameLeft = left;
    desk.frameRight = right;
    desk.frameTop = top;
    desk.frameBottom = bottom;
  }
  return desk;
}

void SetIcon(SDL_Window* window, std::span<const uint8_t> bmp) {
  if (bmp.empty()) return;
  SDL_RWops* stream = SDL_RWFromConstMem(bmp.data(), static_cast<int>(bmp.size()));
  if (stream == nullptr) return;
  SDL_Surface* icon = SDL_LoadBMP_RW(stream, 1);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace

std::unique_ptr<NativeScreen> OpenNativeScreen(const NativeScreenOptions& options, std::string& error) {
  return SdlScreen::Open(options, error);
}

bool NativeThreadsAvailable() { return true; }

std::unique_ptr<SdlScreen> SdlScreen::Open(const NativeScreenOptions& options, std::string& error) {
  const char* requested = std::getenv("SDL_VIDEODRIVER");
  const auto isSet = [](const char* name) { return std::getenv(name) != nullptr && *std::getenv(name) != '\0'; };
  if (requested == nullptr && !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) {
    error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return nullptr;
  }
  // Unasked, SDL tries X11 first, so it starts Wayland only when no X display is set. Asked for a
  // list, it tries each in turn: a Wayland display without a seat is left out, and refused only
  // when nothing else is on the list.
  const bool wayland = requested != nullptr ? ListsVideoDriver(requested, "wayland") : !isSet("DISPLAY");
  const bool seatless = wayland && WaylandDisplayHasSeat(nullptr) == false;
  const std::string others = requested != nullptr ? VideoDriversWithout(requested, "wayland") : "";
  if (seatless && others.empty()) {
    error =
        "the Wayland display offers no input seat (no keyboard, pointer or touch), without which SDL's Wayland "
        "back end cannot start";
    return nullptr;
  }
  ApplyVideoSettings(options.appId);
  // Over SDL_VIDEODRIVER, for this start only.
  if (seatless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, others.c_str(), SDL_HINT_OVERRIDE);
  const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (seatless) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (!started) {
    error = SDL_GetError();
    return nullptr;
  }
  // Without a display SDL falls back to drivers that show nothing; only a test asks for those.
  const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && (requested == nullptr || !ListsVideoDriver(requested, driver))) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error = "no X11 or Wayland display found";
    return nullptr;
  }
  ApplyRenderSettings();
  std::unique_ptr<SdlScreen> screen(new SdlScreen);
  screen->m_zoomLimits = options.zoomLimits;
  screen->m_phoneWidth = options.width;
  screen->m_phoneHeight = options.height;
  screen->m_minWidth = options.minWidth;
  screen->m_minHeight = options.minHeight;
  const WindowPlace first = FirstWindowSize(options.width, options.height, options.zoomLimits, DeskOf(nullptr));
  screen->m_gamepads = std::make_unique<Gamepads>();
  screen->m_window =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, first.width,
                       first.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (screen->m_window != nullptr) screen->m_presenter = OpenPresenter(screen->m_window);
  if (screen->m_presenter == nullptr) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(screen->m_window, options.minWidth, options.minHeight);
  SetIcon(screen->m_window, options.iconBmp);
  screen->m_windowId = SDL_GetWindowID(screen->m_window);
  screen->m_wakeEventType = SDL_RegisterEvents(1);
  screen->MeasureScaling();
  return screen;
}

SdlScreen::~SdlScreen() {
  m_gamepads.reset();
  m_presenter.reset();
  if (m_window != nullptr) SDL_DestroyWindow(m_window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlScreen::MeasureScaling() {
  int windowWidth = 0;
  int windowHeight = 0;
  int drawableWidth = 0;
  int drawableHeight = 0;
  SDL_GetWindowSize(m_window, &windowWidth, &windowHeight);
  SDL_GetWindowSizeInPixels(m_window, &drawableWidth, &drawableHeight);
  m_scaling = Scaling::For(windowWidth, windowHeight, drawableWidth, drawableHeight, m_zoomLimits);
}

void SdlScreen::GatherEvents(uint32_t timeoutMs) {
  // The wait ends in time for a held d-pad direction's next repeat.
  const uint32_t started = GetTickCount();
  timeoutMs = std::min(timeoutMs, m_gamepads->TimeToNextRepeat(started));
  // SDL looks at the gamepads only when asked (SDL_HINT_AUTO_UPDATE_JOYSTICKS): at every look,
  // and while one is plugged in, every GamepadLookMs of a wait.
  SDL_JoystickUpdate();
  if (timeoutMs == 0) {
    SDL_PumpEvents();
    return;
  }
  for (;;) {
    const uint32_t waited = GetTickCount() - started;
    const uint32_t left = timeoutMs == UINT32_MAX ? UINT32_MAX : timeoutMs - std::min(waited, timeoutMs);
    const uint32_t slice = SDL_NumJoysticks() > 0 ? std::min(left, GamepadLookMs) : left;
    SDL_Event sdlEvent;
    const int got =
        slice == UINT32_MAX ? SDL_WaitEvent(&sdlEvent) : SDL_WaitEventTimeout(&sdlEvent, static_cast<int>(slice));
    if (got) {
      m_waitedFor = sdlEvent;
      return;
    }
    if (slice == left) return;
    SDL_JoystickUpdate();
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
  }
}

bool SdlScreen::NextEvent(NativeEvent& event) {
  SDL_Event sdlEvent;
  for (;;) {
    // A held d-pad direction repeats on the program's clock.
    if (m_gamepads->TakeRepeat(GetTickCount(), event)) return true;
    if (m_waitedFor) {
      sdlEvent = *m_waitedFor;
      m_waitedFor.reset();
    } else if (SDL_PeepEvents(&sdlEvent, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1) {
      return false;
    }
    if ((sdlEvent.type == SDL_KEYDOWN || sdlEvent.type == SDL_KEYUP) && TakeFullscreenKey(sdlEvent.key)) continue;
    if (m_gamepads->OpenOrClose(sdlEvent)) continue;
    if (sdlEvent.type == SDL_WINDOWEVENT && sdlEvent.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) MeasureScaling();
    if (sdlEvent.type == SDL_WINDOWEVENT && sdlEvent.window.event == SDL_WINDOWEVENT_EXPOSED && !m_placed) {
      PlaceFirstWindow();
    }
    if (!TranslateInput(sdlEvent, event)) continue;
    if (event.kind == NativeEvent::Kind::FocusGained) m_focused = true;
    if (event.kind == NativeEvent::Kind::FocusLost) m_focused = false;
    if (event.kind == NativeEvent::Kind::Exposed) m_presenter->Refresh();
    return true;
  }
}

bool SdlScreen::TakeFullscreenKey(const SDL_KeyboardEvent& key) {
  const FullscreenKeys::Outcome outcome = m_fullscreenKeys.Take(key);
  if (outcome == FullscreenKeys::Outcome::Toggle) ToggleFullscreen(m_window);
  return outcome != FullscreenKeys::Outcome::NotOurs;
}

bool SdlScreen::TranslateInput(const SDL_Event& sdlEvent, NativeEvent& event) {
  return m_gamepads->TranslateButton(sdlEvent, GetTickCount(), event) ||
         m_touch.Translate(sdlEvent, m_windowId, m_scaling, event) ||
         TranslateEvent(sdlEvent, m_windowId, m_wakeEventType, m_scaling, event);
}

void SdlScreen::Wake() {
  SDL_Event wake{};
  wake.type = m_wakeEventType;
  SDL_PushEvent(&wake);
}

void SdlScreen::Present(const uint16_t* firstRow, int32_t width, int32_t height, std::ptrdiff_t rowStep,
                        int32_t changedTop, int32_t changedBottom) {
  m_presenter->Present(FramePixels{firstRow, rowStep, width, height}, changedTop, changedBottom, m_scaling);
}

void SdlScreen::Show() {
  ShowSdlWindow(m_window);
  m_focused = m_focused || (SDL_GetWindowFlags(m_window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void SdlScreen::PlaceFirstWindow() {
  m_placed = true;
  const Desk desk = DeskOf(m_window);
  // Unframed, the window stands where it was put, at the size that was chosen for it.
  if (desk.frameLeft == 0 && desk.frameRight == 0 && desk.frameTop == 0 && desk.frameBottom == 0) return;
  const WindowPlace least = LeastWindowSize(m_minWidth, m_minHeight, desk);
  SDL_SetWindowMinimumSize(m_window, least.width, least.height);
  const WindowPlace size = FirstWindowSize(m_phoneWidth, m_phoneHeight, m_zoomLimits, desk);
  // SDL may not know yet where the window manager put the window; it is placed outright.
  const WindowPlace place = CentredOnDesk(size.width, size.height, desk);
  SDL_SetWindowSize(m_window, place.width, place.height);
  SDL_SetWindowPosition(m_window, place.x, place.y);
}

void SdlScreen::Raise() {
  SDL_RestoreWindow(m_window);
  SDL_RaiseWindow(m_window);
  // Without a window manager, raising alone does not move the keyboard focus. Taking it again
  // while the window has it would make X report a loss and a gain, which pauses a running game.
  if (!m_focused) SDL_SetWindowInputFocus(m_window);
}
