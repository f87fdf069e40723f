#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

// The one native window that every window of the program is shown in, as the window layer sees
// it: a source of input events, a client area measured in frame pixels, and a place to show a
// finished frame. The back end the program is linked with (platform/sdl on the desktop,
// platform/web in a browser page: CMake chooses it, in cmake/Platform.cmake) implements this and
// defines OpenNativeScreen and NativeThreadsAvailable below; nothing else reaches it.
// Frame pixels are the program's own: however the native window magnifies them, sizes and pointer
// positions arrive in them.

enum NativeModifier : uint32_t {
  MOD_SHIFT_DOWN = 1,
  MOD_CONTROL_DOWN = 2,
  MOD_ALT_DOWN = 4,
};

struct NativeEvent {
  enum class Kind {
    KeyDown,      // key, repeat, modifiers, padButton
    KeyUp,        // key, modifiers, padButton
    MouseDown,    // x, y: the left button or a touch went down
    MouseUp,      // x, y
    MouseMove,    // x, y
    MouseWheel,   // wheel: notches, positive away from the player
    FocusGained,  // the window has the keyboard focus
    FocusLost,
    Resized,         // width, height: the new client size
    Exposed,         // the window's content was lost and must be shown again
    CloseRequested,  // the player (or the session) asks the program to end
    Wake,            // Wake() was called
  };
  Kind kind = Kind::Wake;
  uint32_t key = 0;  // a virtual-key code
  bool repeat = false;
  uint32_t modifiers = 0;  // NativeModifier bits
  int32_t x = 0;
  int32_t y = 0;
  int32_t wheel = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t padButton = -1;  // the gamepad button (GamepadButton's number) that gave the key; -1: the keyboard
};

// What the window's whole-number zoom must leave the program, in frame pixels: the smallest
// client that holds its picture upright (narrower than tall) and lying (as wide as tall or wider),
// and the height of the bar that the frame keeps below that client. Zero widths: no zoom.
struct ZoomLimits {
  int32_t portraitWidth = 0;
  int32_t portraitHeight = 0;
  int32_t landscapeWidth = 0;
  int32_t landscapeHeight = 0;
  int32_t barHeight = 0;
};

struct NativeScreenOptions {
  std::string title;
  // The window's first size at a zoom of 1, in the desktop's units. The window opens at the
  // largest whole multiple of it that fits well within the screen.
  int32_t width = 0;
  int32_t height = 0;
  int32_t minWidth = 0;
  int32_t minHeight = 0;
  // The window's icon as the whole content of a BMP file (32 bits with alpha); empty for none.
  std::span<const uint8_t> iconBmp;
  // The id of the program's desktop entry, by which a desktop matches the window to its menu entry
  // and icon: the window's class on X11 and its app id on Wayland. Empty leaves SDL's default.
  std::string appId;
  // The frame is shown magnified by the largest whole zoom that keeps these, recomputed at every
  // change of the window's size; the program sees only the magnified screen's frame pixels.
  ZoomLimits zoomLimits;
  // Called at once, from inside the screen, when the program may be ended without being closed (a
  // browser page that is hidden or left): it keeps what the program keeps at its close, and the
  // program goes on. Empty: nothing to keep.
  std::function<void()> keepBeforeLeaving;
};

class NativeScreen {
 public:
  virtual ~NativeScreen() = default;

  // Looks at the window system once, waiting up to timeoutMs (0: not at all; UINT32_MAX: for good)
  // until it has events, and gathers what it has.
  virtual void GatherEvents(uint32_t timeoutMs) = 0;
  // The next event gathered, without looking at the window system again; false when none is left.
  virtual bool NextEvent(NativeEvent& event) = 0;
  // Makes a waiting GatherEvents return with a Wake event. Any thread may call it.
  virtual void Wake() = 0;

  // The client area in frame pixels: what the program draws, before any whole-number scaling.
  virtual int32_t ClientWidth() const = 0;
  virtual int32_t ClientHeight() const = 0;
  virtual bool HasInputFocus() const = 0;

  // Shows a frame: width x height pixels of RGB 5-6-5, the top row at firstRow and each row
  // rowStep bytes after the one above it (negative for pictures stored bottom-up). Only rows
  // [changedTop, changedBottom) differ from the frame shown before, and only they are sent to the
  // window system, unless the window lost its picture or changed its size.
  virtual void Present(const uint16_t* firstRow, int32_t width, int32_t height, std::ptrdiff_t rowStep,
                       int32_t changedTop, int32_t changedBottom) = 0;
  // Shows the window, which opens hidden.
  virtual void Show() = 0;
  // Brings the window to the front and asks for the keyboard focus.
  virtual void Raise() = 0;
  // Whether the display should stay lit and unlocked although nobody touches it: while a game runs.
  // A desktop's window keeps its screen saver off anyway (SDL's default); a browser page asks.
  virtual void KeepScreenOn(bool on) { static_cast<void>(on); }
  // Whether the player asked the system for less motion on the screen (a browser's
  // prefers-reduced-motion): what the program goes by until the player chooses for it. A desktop
  // window has no such wish to read.
  virtual bool PrefersLessMotion() const { return false; }
};

// Opens the native window. Null when that is impossible (no display, no canvas): error then says
// why. The framework's AfxWinMain calls it, once a run.
std::unique_ptr<NativeScreen> OpenNativeScreen(const NativeScreenOptions& options, std::string& error);

// Whether the program may run threads of its own beside the one that runs the game. The desktop's
// may; a browser page has its one thread alone, so what would wait there is done in place (nothing
// there waits: the page's files live in its memory and its sound never keeps it waiting), and
// nothing listens for later starts or for closing signals.
bool NativeThreadsAvailable();
