#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// Starts a program with these variables added to the environment; its process id, or -1.
pid_t Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment);
// The same, with the program's standard error written to a file.
pid_t Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment,
            const std::string& standardErrorFile);

// Polls a condition of a real external process, up to a deadline. The deadline is generous: a
// window manager and a program started on a loaded machine (CI builds beside the tests) can take
// several seconds to show a window, and a condition met returns at once.
template <class Condition>
bool WaitFor(Condition condition, std::chrono::milliseconds deadline = std::chrono::seconds(30)) {
  for (const auto end = std::chrono::steady_clock::now() + deadline; std::chrono::steady_clock::now() < end;) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return condition();
}

// A virtual X server (Xvfb) on a display of its own, for as long as this object lives.
class VirtualDisplay {
 public:
  // screen: its size and depth, as Xvfb takes them.
  explicit VirtualDisplay(const std::string& screen = "800x700x24");
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // ":<number>", or empty when Xvfb did not start.
  const std::string& Name() const { return m_name; }
  // Runs xdotool on this display; whether it succeeded, and what it printed.
  bool Xdotool(const std::string& arguments, std::string* output = nullptr) const;
  // The first window with exactly this title, waiting for it to appear; empty when none does.
  std::string FindWindow(const std::string& title) const;
  // The window's size as the X server has it; 0 x 0 when it cannot be told.
  std::pair<int, int> WindowSize(const std::string& window) const;
  // Asks the window to close as a window manager does when its close button is clicked: the
  // WM_DELETE_WINDOW message of the window's WM_PROTOCOLS. Whether it was sent.
  bool AskToClose(const std::string& window) const;
  // Every window with exactly this title, at once.
  std::vector<std::string> WindowsTitled(const std::string& title) const;
  // Ends the server now, as a display that goes away under its clients.
  void Stop();
  // Whether the server still runs and answers, and what it wrote: for a test's failure message.
  std::string Diagnosis() const;

 private:
  bool Answers() const;

  pid_t m_server = -1;
  std::string m_name;
  std::string m_log;  // the server's standard error
};

// A window manager (Debian's openbox) on a display, from the time it manages the screen for as
// long as this object lives; Running() is false when it did not start.
class WindowManager {
 public:
  explicit WindowManager(const VirtualDisplay& display);
  ~WindowManager();
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  bool Running() const { return m_running; }

 private:
  pid_t m_process = -1;
  bool m_running = false;
};

// The pixels of one window as the X server shows them, taken with xwd.
class WindowPixels {
 public:
  static std::optional<WindowPixels> Take(const VirtualDisplay& display, const std::string& window);
  // The colour at (x, y) as 0xRRGGBB; nothing outside the window.
  std::optional<uint32_t> At(int x, int y) const;
  // Whether the two pictures are the same, pixel for pixel.
  bool operator==(const WindowPixels& other) const = default;

 private:
  std::string m_dump;  // the window dump, X's own format at 32 bits per pixel
  uint32_t m_width = 0;
  uint32_t m_height = 0;
  uint32_t m_bytesPerLine = 0;
  std::size_t m_firstPixel = 0;
  bool m_leastSignificantFirst = true;
};

// Whether the game's menu shows in its phone-sized window: the "Exit" item, white or lit, at
// (300, 560), where the game's own picture has neither colour. What a test waits for between
// opening the menu and choosing from it.
bool GameMenuShown(const VirtualDisplay& display, const std::string& window);
