#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/web/open_native_screen.h"
#include "platform/win/gamepad_buttons.h"
#include "platform/win/native_screen.h"
#include "platform/win/scaling.h"

// The native window in a browser page: the page's canvas, at a whole-number zoom of the frame in
// the page's device pixels (see Scaling), centred on black. The page's own script (page.js) turns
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

 private:
  WebScreen() = default;
  void MeasureScaling();
  // A page's event that is the screen's own business (a gamepad's button, a gamepad gone): true,
  // with `event` filled, when it stands for an event of the program's.
  bool TakeGamepadEvent(int32_t kind, int32_t button, bool pressed, int32_t gamepad, NativeEvent& event);

  ZoomLimits m_zoomLimits;
  Scaling m_scaling;
  bool m_focused = false;
  GamepadButtons m_gamepadButtons;
  std::vector<uint8_t> m_rgba;  // the frame as the canvas takes it: 4 bytes a pixel, top row first
  int32_t m_shownWidth = 0;     // the frame last shown whole; a new size shows every row
  int32_t m_shownHeight = 0;
};
