#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/fullscreen_keys.h"
#include "platform/sdl/gamepads.h"
#include "platform/sdl/presenter.h"
#include "platform/sdl/touch_input.h"
#include "platform/win/native_screen.h"
#include "platform/win/scaling.h"

// The native window on SDL: one resizable window and the cheapest way the machine offers to show
// frames in it (presenter.h), at a whole-number scale (see Scaling), centred on black. F11 and
// Alt+Enter switch the window to the whole screen and back; the program never sees them, and the
// choice is not kept. Its input is the keyboard, the mouse, the touchscreen and the gamepads' buttons.
class SdlScreen : public NativeScreen {
 public:
  ~SdlScreen() override;
  SdlScreen(const SdlScreen&) = delete;
  SdlScreen& operator=(const SdlScreen&) = delete;

  // Null, with the reason in error, when SDL's video cannot start or the window cannot be made.
  static std::unique_ptr<SdlScreen> Open(const NativeScreenOptions& options, std::string& error);

  void GatherEvents(uint32_t timeoutMs) override;
  bool NextEvent(NativeEvent& event) override;
  void Wake() override;
  int32_t ClientWidth() const override { return m_scaling.frameWidth; }
  int32_t ClientHeight() const override { return m_scaling.frameHeight; }
  bool HasInputFocus() const override { return m_focused; }
  void Present(const uint16_t* firstRow, int32_t width, int32_t height, std::ptrdiff_t rowStep, int32_t changedTop,
               int32_t changedBottom) override;
  void Show() override;
  void Raise() override;

  SDL_Window* Window() const { return m_window; }

 private:
  SdlScreen() = default;
  void MeasureScaling();
  // Fits the first window to the usable area once the window manager has framed it, and centres
  // it, framed, in that area. The frame is known only from the window's first exposure on: a window
  // manager announces it before it maps the window, and SDL reads it from its queue in order.
  void PlaceFirstWindow();
  // Whether the key event is one of the fullscreen keys, which it then carries out.
  bool TakeFullscreenKey(const SDL_KeyboardEvent& key);
  bool TranslateInput(const SDL_Event& sdlEvent, NativeEvent& event);

  SDL_Window* m_window = nullptr;
  std::unique_ptr<Presenter> m_presenter;
  std::optional<SDL_Event> m_waitedFor;  // what the last wait returned, still to be handed out
  uint32_t m_windowId = 0;
  uint32_t m_wakeEventType = 0;
  ZoomLimits m_zoomLimits;
  Scaling m_scaling;
  FullscreenKeys m_fullscreenKeys;
  bool m_focused = false;
  int32_t m_phoneWidth = 0;  // the first window's size at a zoom of 1
  int32_t m_phoneHeight = 0;
  int32_t m_minWidth = 0;  // the least size asked for, which a smaller screen lowers
  int32_t m_minHeight = 0;
  bool m_placed = false;
  std::unique_ptr<Gamepads> m_gamepads;  // made once SDL's video runs, and ended before it stops
  TouchInput m_touch;
};
