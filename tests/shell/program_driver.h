#pragma once

#include <SDL.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>

#include "persist/save_path.h"
#include "shell/dropwheel_doc.h"
#include "shell/dropwheel_view.h"
#include "shell/program_resources.h"

// Runs the whole program in this process, headless (SDL's dummy video driver and software
// renderer), on a clock of its own. The program's loop, whenever it has nothing left to do,
// hands control to the next step of a script instead of sleeping: a step injects SDL events,
// moves the clock to the next timer (one tick of the game) or checks what the program shows.
class ProgramDriver {
 public:
  // resources: what the program finds in place of its own (null: its own).
  explicit ProgramDriver(const std::filesystem::path& folder, const ResourceSource* resources = nullptr);
  ~ProgramDriver();

  // Script steps, run in order.
  ProgramDriver& Key(SDL_Keycode key, uint16_t mod = KMOD_NONE);
  ProgramDriver& Click(int x, int y);  // a tap at a point of the window
  ProgramDriver& Focus(bool gained);
  ProgramDriver& CloseWindow();     // the window's own close button
  ProgramDriver& Ticks(int count);  // lets `count` timer periods pass
  ProgramDriver& Check(std::function<void()> check);

  // Starts the program and plays the script; when it runs out, the program is asked to close.
  // Returns the exit status.
  int Run();

  // While the program runs (inside a Check).
  CDropwheelDoc* Document() const;
  CDropwheelView* View() const;
  int32_t State() const;
  // The colour shown at (x, y) of the window, narrowed to 5-6-5.
  uint16_t ShownPixel(int x, int y) const;
  HWND ActiveWindow() const;
  std::filesystem::path SaveFile() const { return m_folder / "Dropwheel.dat"; }
  uint32_t Clock() const;

 private:
  void Push(const SDL_Event& event);
  void Idle(DWORD timeoutMs);

  std::filesystem::path m_folder;
  RunningProgram m_program;
  ProgramResources m_resources;
  std::deque<std::function<void(DWORD)>> m_steps;
  bool m_closing = false;
};
