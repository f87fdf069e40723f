#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>

#include "persist/save_path.h"
#include "shell/dropwheel_doc.h"
#include "shell/dropwheel_view.h"
#include "shell/program_resources.h"
#include "shell/program_run.h"
#include "tests/support/virtual_gamepad.h"

// Runs the whole program in this process, headless (SDL's dummy video driver and software
// renderer) or on a display of the test's, on a clock of its own. The program's loop, whenever it has nothing left to
// do, hands control to the next step of a script instead of sleeping: a step injects SDL events, moves the clock to the
// next timer (one tick of the game) or checks what the program shows.
class ProgramDriver {
 public:
  // resources: what the program finds in place of its own (null: its own). videoDriver: SDL's
  // driver for the window ("x11" shows it on $DISPLAY).
  explicit ProgramDriver(const std::filesystem::path& folder, const ResourceSource* resources = nullptr,
                         const char* videoDriver = "dummy");
  ~ProgramDriver();

  // Script steps, run in order.
  ProgramDriver& Key(SDL_Keycode key, uint16_t mod = KMOD_NONE);
  ProgramDriver& Click(int x, int y);    // a tap at a point of the window
  ProgramDriver& Press(int x, int y);    // the button or finger goes down there...
  ProgramDriver& Release(int x, int y);  // ...and comes up there
  ProgramDriver& Focus(bool gained);
  ProgramDriver& Resize(int width, int height);  // the player gives the window this size
  ProgramDriver& CloseWindow();                  // the window's own close button
  ProgramDriver& Ticks(int count);               // lets `count` timer periods pass
  // Lets the loop sleep as long as it asks, `count` times over: the ticks that will find nothing to
  // do pass meanwhile, and it runs them when it wakes.
  ProgramDriver& Sleep(int count);
  // Lets the loop sleep as it asks until `ms` milliseconds after the program's start; the next step
  // happens then, in the middle of the sleep if need be.
  ProgramDriver& Until(DWORD ms);
  // With true, Until ends every sleep of the loop after a millisecond at most.
  ProgramDriver& WakeEveryMillisecond(bool wake);
  ProgramDriver& Check(std::function<void()> check);
  // A press and a release of a gamepad's button, taken by the program one after the other.
  ProgramDriver& Pad(VirtualGamepad& pad, SDL_GameControllerButton button);
  ProgramDriver& Hold(VirtualGamepad& pad, SDL_GameControllerButton button);
  ProgramDriver& LetGo(VirtualGamepad& pad, SDL_GameControllerButton button);
  // A finger (SDL_FINGERDOWN, SDL_FINGERMOTION, SDL_FINGERUP) or the mouse (SDL_MOUSEBUTTONDOWN,
  // SDL_MOUSEMOTION, SDL_MOUSEBUTTONUP) at a point of the window.
  // device: the touchscreen, which numbers its fingers on its own (this finger is its number 1).
  ProgramDriver& Finger(uint32_t type, int x, int y, SDL_TouchID device = 0);
  ProgramDriver& Mouse(uint32_t type, int x, int y);
  // A whole stroke of one finger at one moment: down at the first point, through the others, up
  // at the last.
  ProgramDriver& Stroke(std::initializer_list<SDL_Point> points);

  // Starts the program and plays the script; when it runs out, the program is asked to close.
  // Returns the exit status.
  int Run();

  // The run the program makes: its files are the folder's; set what else it should have before Run.
  ProgramRun& ThisRun() { return m_run; }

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
  void PushFinger(uint32_t type, int x, int y, SDL_TouchID device = 0);
  void PushButton(uint32_t type, int x, int y);
  void Idle(DWORD timeoutMs);
  // Steps added while a step runs come right after it, before the rest of the script.
  void Add(std::function<void(DWORD)> step);

  std::filesystem::path m_folder;
  RunningProgram m_program;
  ProgramResources m_resources;
  ProgramRun m_run;
  std::deque<std::function<void(DWORD)>> m_steps;
  std::deque<std::function<void(DWORD)>>* m_adding = nullptr;  // where steps go while one runs
  bool m_closing = false;
  bool m_nextStepNow = false;  // the step that ran ended a sleep early: the next one happens at once
  bool m_wakeEveryMillisecond = false;
};
