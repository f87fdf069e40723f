#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/gamepad_buttons.h"
#include "platform/win/native_screen.h"
#include "platform/win/scaling.h"

// The native window in a browser page: the page's canvas, at the whole-number zoom in the device's
// own pixels at which the frame holds the phone's screen (Scaling::ForPhoneScreen), centred on
// black in the canvas's room below the page's bar. The page's own script (page.js) turns
// its keys, mouse, wheel, touch, focus and size into events that this screen hands out; the
// message loop's wait yields to the browser (emscripten's Asyncify), so that the framework's loops
// above it block as they do on the desktop.
class WebScreen : public NativeScreen {
 public:
  static std::unique_ptr<WebScreen> Open(const NativeScreenOptions& options, std::string& error);

  void GatherEvents(uint32_t timeoutMs) override;
  bool NextEvent(NativeEvent& event) override;
  void Wake() override;
  int32_t ClientWidth() const override { return m_scaling.frameWidth; }
  int32_t ClientHeight() const override { return m_scaling.frameHeight; }
  bool HasInputFocus() const override { return m_focused; }
  void Present(const uint16_t* firstRow, int32_t width, int32_t height, std::ptrdiff_t rowStep, int32_t changedTop,
               int32_t changedBottom) override;
  void Show() override {}
  void Raise() override {}
  void KeepScreenOn(bool on) override;
  bool PrefersLessMotion() const override;

 private:
  WebScreen() = default;
  void MeasureScaling();
  // A page's event that is the screen's own business (a gamepad's button, a gamepad gone): true,
  // with `event` filled, when it stands for an event of the program's.
  bool TakeGamepadEvent(int32_t kind, int32_t button, bool pressed, int32_t gamepad, NativeEvent& event);

  ZoomLimits m_zoomLimits;
  int32_t m_phoneWidth = 0;  // the phone's screen, upright, that the zoom must hold
  int32_t m_phoneHeight = 0;
  Scaling m_scaling;
  int32_t m_roomX = 0;  // where the frame's room starts on the canvas, in device pixels
  int32_t m_roomY = 0;
  bool m_keptOn = false;
  bool m_focused = false;
  GamepadButtons m_gamepadButtons;
  std::vector<uint8_t> m_rgba;  // the frame as the canvas takes it: 4 bytes a pixel, top row first
  int32_t m_shownWidth = 0;     // the frame last shown whole; a new size shows every row
  int32_t m_shownHeight = 0;
};
