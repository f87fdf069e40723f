/*
 * Plays a scripted session against the real message loop by taking over its idle wait and its tick
 * count. The chained calls only queue closures; Run starts the program, and Idle then takes a step
 * from the front of the queue at an idle wait and returns, so that the loop handles what the step
 * caused before the next one. Time stands still unless a step moves g_clock. The clock, the idle
 * hook and the resource source are shared by the whole process, so one driver must be gone before
 * the next is made.
 */
#include "program_driver.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "persist/save_path.h"
#include "persist/scores_file.h"
#include "platform/fw/win_app.h"
#include "platform/fw/win_main.h"
#include "platform/sdl/sdl_screen.h"
#include "platform/win/desktop.h"
#include "platform/win/message_loop.h"
#include "platform/win/messages.h"
#include "platform/win/test_seams.h"
#include "shell/command_ids.h"
#include "shell/program_window.h"
#include "tests/support/window_pixels.h"

namespace {

// The clock of the program the driver runs: each driver starts it at the same moment.
constexpr DWORD StartClock = 100000;
DWORD g_clock = StartClock;
DWORD FakeClock() { return g_clock; }

}  // namespace

// The save, scores and settings paths all derive from the executable and user set here, so those
// two must be filled in first.
ProgramDriver::ProgramDriver(const std::filesystem::path& folder, const ResourceSource* resources,
                             const char* videoDriver)
    : m_folder(folder) {
  g_clock = StartClock;
  setenv("SDL_VIDEODRIVER", videoDriver, 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  // SDL's silent sound driver, unless the test chose one: what the machine has must not matter.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
  m_program.executable = folder / "dropwheel";
  m_program.user = geteuid();
  m_run.m_savePath = SaveFilePath(m_program);
  m_run.m_scoresPath = ScoresFileBeside(m_run.m_savePath, m_program.user);
  m_run.m_settingsPath = SettingsFilePath(m_program);
  SetTickCountSource(&FakeClock);
  AfxSetResourceSource(resources != nullptr ? resources : &m_resources);
  // The hook holds this object's address: the driver must stay where it is until its destructor
  // clears the hook.
  SetIdleWaitForTesting([this](DWORD timeoutMs) { Idle(timeoutMs); });
}

// Takes out the hooks that point into this object, its m_resources included. The environment
// variables stay as they were set.
ProgramDriver::~ProgramDriver() {
  SetIdleWaitForTesting({});
  SetTickCountSource(nullptr);
  AfxSetResourceSource(nullptr);
}

// SDL copies the event into its queue, so a step may pass a local one. A failed assertion leaves
// only Push; the step that called it goes on.
void ProgramDriver::Push(const SDL_Event& event) { ASSERT_EQ(SDL_PushEvent(const_cast<SDL_Event*>(&event)), 1); }

void ProgramDriver::Add(std::function<void(DWORD)> step) {
  if (m_adding != nullptr) {
    m_adding->push_back(std::move(step));
  } else {
    m_steps.push_back(std::move(step));
  }
}

ProgramDriver& ProgramDriver::Key(SDL_Keycode key, uint16_t mod) {
  // Both events are queued in one step, so the loop finds the release already waiting behind the
  // press.
  Add([this, key, mod](DWORD) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    Push(event);
    event.type = SDL_KEYUP;
    Push(event);
  });
  return *this;
}

ProgramDriver& ProgramDriver::Click(int x, int y) { return Press(x, y).Release(x, y); }

ProgramDriver& ProgramDriver::Press(int x, int y) {
  Add([this, x, y](DWORD) { PushButton(SDL_MOUSEBUTTONDOWN, x, y); });
  return *this;
}

ProgramDriver& ProgramDriver::Release(int x, int y) {
  Add([this, x, y](DWORD) { PushButton(SDL_MOUSEBUTTONUP, x, y); });
  return *this;
}

void ProgramDriver::PushButton(uint32_t type, int x, int y) {
  SDL_Event event{};
  event.type = type;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.x = x;
  event.button.y = y;
  Push(event);
}

ProgramDriver& ProgramDriver::Focus(bool gained) {
  Add([this, gained](DWORD) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    Push(event);
  });
  return *this;
}

ProgramDriver& ProgramDriver::Resize(int width, int height) {
  Add([width, height](DWORD) {
    // The screen is looked up when the step runs, because the script is written before the program
    // has opened its window.
    auto* screen = dynamic_cast<SdlScreen*>(GetNativeScreen());
    ASSERT_NE(screen, nullptr);
    SDL_SetWindowSize(screen->Window(), width, height);
  });
  return *this;
}

ProgramDriver& ProgramDriver::CloseWindow() {
  Add([this](DWORD) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    Push(event);
  });
  return *this;
}

// Queues one step per tick. With a period of 25 ms, a loop asking for 60 ms is woken after 25, and
// one asking for 10 after 10.
ProgramDriver& ProgramDriver::Ticks(int count) {
  for (int i = 0; i < count; ++i) {
    Add([](DWORD timeoutMs) {
      ASSERT_NE(timeoutMs, INFINITE) << "no timer runs";
      // The next tick is never more than a period away, though the loop may mean to sleep
      // through it.
      g_clock += std::min<DWORD>(timeoutMs, VIEW_TIMER_PERIOD_MS);
    });
  }
  return *this;
}

ProgramDriver& ProgramDriver::Sleep(int count) {
  for (int i = 0; i < count; ++i) {
    Add([](DWORD timeoutMs) {
      ASSERT_NE(timeoutMs, INFINITE) << "no timer runs";
      g_clock += timeoutMs;
    });
  }
  return *this;
}

// Sleeps in pieces, queueing itself again until the target lies within the next sleep. With
// Until(100), the clock at 100030 and sleeps of 25 ms, 70 ms are left, then 45, then 20; the last
// piece is cut to 20 and the clock stops at 100100.
ProgramDriver& ProgramDriver::Until(DWORD ms) {
  Add([this, ms](DWORD timeoutMs) {
    // The signed difference turns a target already past into a negative number, which moves the
    // clock by nothing instead of by a huge amount.
    const auto left = static_cast<int32_t>(StartClock + ms - g_clock);
    const DWORD sleep = m_wakeEveryMillisecond ? std::min<DWORD>(timeoutMs, 1) : timeoutMs;
    if (left > 0 && sleep != INFINITE && sleep < static_cast<DWORD>(left)) {
      g_clock += sleep;
      Until(ms);  // and sleeps again
      return;
    }
    g_clock += static_cast<DWORD>(std::max(left, 0));
    m_nextStepNow = true;
  });
  return *this;
}

// Takes effect when called, not as a step: the value that stands when an Until runs is the one
// that counts, wherever the call is in the chain.
ProgramDriver& ProgramDriver::WakeEveryMillisecond(bool wake) {
  m_wakeEveryMillisecond = wake;
  return *this;
}

ProgramDriver& ProgramDriver::Pad(VirtualGamepad& pad, SDL_GameControllerButton button) {
  return Hold(pad, button).LetGo(pad, button);
}

// The pad is captured by reference and must outlive Run.
ProgramDriver& ProgramDriver::Hold(VirtualGamepad& pad, SDL_GameControllerButton button) {
  Add([&pad, button](DWORD) { pad.Press(button); });
  return *this;
}

ProgramDriver& ProgramDriver::LetGo(VirtualGamepad& pad, SDL_GameControllerButton button) {
  Add([&pad, button](DWORD) { pad.Release(button); });
  return *this;
}

// SDL gives finger positions as fractions of the window: x = 120 in a width of 480 becomes 0.25.
// The size is read at the moment of the push, so points stay right after a Resize.
void ProgramDriver::PushFinger(uint32_t type, int x, int y, SDL_TouchID device) {
  auto* screen = dynamic_cast<SdlScreen*>(GetNativeScreen());
  ASSERT_NE(screen, nullptr);
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(screen->Window(), &width, &height);
  SDL_Event event{};
  event.type = type;
  event.tfinger.touchId = device;
  event.tfinger.fingerId = 1;
  event.tfinger.x = static_cast<float>(x) / static_cast<float>(width);
  event.tfinger.y = static_cast<float>(y) / static_cast<float>(height);
  Push(event);
}

ProgramDriver& ProgramDriver::Finger(uint32_t type, int x, int y, SDL_TouchID device) {
  Add([this, type, x, y, device](DWORD) { PushFinger(type, x, y, device); });
  return *this;
}

// The points are copied, since the initializer list's array is gone by the time the step runs.
// There must be at least one; a single point gives a down and an up at the same place.
ProgramDriver& ProgramDriver::Stroke(std::initializer_list<SDL_Point> points) {
  Add([this, path = std::vector<SDL_Point>(points)](DWORD) {
    for (size_t i = 0; i < path.size(); ++i) {
      PushFinger(i == 0 ? SDL_FINGERDOWN : SDL_FINGERMOTION, path[i].x, path[i].y);
    }
    PushFinger(SDL_FINGERUP, path.back().x, path.back().y);
  });
  return *this;
}

ProgramDriver& ProgramDriver::Mouse(uint32_t type, int x, int y) {
  Add([this, type, x, y](DWORD) {
    SDL_Event event{};
    event.type = type;
    // Motion and button events keep their coordinates in different members of SDL's event union.
    if (type == SDL_MOUSEMOTION) {
      event.motion.x = x;
      event.motion.y = y;
    } else {
      event.button.button = SDL_BUTTON_LEFT;
      event.button.x = x;
      event.button.y = y;
    }
    Push(event);
  });
  return *this;
}

ProgramDriver& ProgramDriver::Check(std::function<void()> check) {
  Add([check = std::move(check)](DWORD) { check(); });
  return *this;
}

// Called by the loop when it would sleep for timeoutMs. With the script used up it asks the main
// window to close, once; being idle again after that, or without a main window, fails the test and
// posts a quit, so that a stuck program cannot hang the run.
void ProgramDriver::Idle(DWORD timeoutMs) {
  if (!m_steps.empty()) {
    // The step leaves the queue before it runs.
    const std::function<void(DWORD)> step = std::move(m_steps.front());
    m_steps.pop_front();
    std::deque<std::function<void(DWORD)>> added;
    m_adding = &added;
    step(timeoutMs);
    m_adding = nullptr;
    // What the step queued goes in front in its own order, which lets Until continue before the
    // steps written after it.
    m_steps.insert(m_steps.begin(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    if (m_nextStepNow) {
      m_nextStepNow = false;
      // The following step runs inside this same wait, before the loop can handle a timer due now.
      // It gets a timeout of 0, so a Ticks or Sleep there leaves the clock alone.
      Idle(0);
    }
    return;
  }
  if (!m_closing && AfxGetMainWnd() != nullptr) {
    m_closing = true;
    AfxGetMainWnd()->PostMessage(WM_CLOSE);
    return;
  }
  ADD_FAILURE() << "the program did not end when asked to close";
  PostQuitMessage(3);
}

// Blocks until the program ends, with the steps running inside AfxWinMain. m_closing is not reset,
// so a driver is good for one Run.
int ProgramDriver::Run() {
  std::string error;
  const int status = AfxWinMain(ProgramWindowOptions(m_run), error);
  EXPECT_EQ(error, "");
  m_steps.clear();  // a start that failed runs none
  EXPECT_TRUE(m_steps.empty()) << m_steps.size() << " steps were not run";
  return status;
}

CDropwheelDoc* ProgramDriver::Document() const {
  CSingleDocTemplate* docTemplate = AfxGetApp()->DocTemplate();
  return docTemplate != nullptr ? static_cast<CDropwheelDoc*>(docTemplate->Document()) : nullptr;
}

// Null until the frame exists, so a Check during an early failure can still ask.
CDropwheelView* ProgramDriver::View() const {
  CSingleDocTemplate* docTemplate = AfxGetApp()->DocTemplate();
  return docTemplate != nullptr && docTemplate->Frame() != nullptr
             ? static_cast<CDropwheelView*>(docTemplate->Frame()->GetActiveView())
             : nullptr;
}

// Gives -1 while there is no document.
int32_t ProgramDriver::State() const {
  const CDropwheelDoc* doc = Document();
  return doc != nullptr ? doc->Session().State() : -1;
}

// Gives 0 without a screen, the same value as a black pixel.
uint16_t ProgramDriver::ShownPixel(int x, int y) const {
  auto* screen = dynamic_cast<SdlScreen*>(GetNativeScreen());
  return screen != nullptr ? ShownPixel565(screen->Window(), x, y) : 0;
}

HWND ProgramDriver::ActiveWindow() const { return GetActiveWindow(); }

uint32_t ProgramDriver::Clock() const { return g_clock; }
