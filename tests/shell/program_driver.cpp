#include "program_driver.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/fw/win_app.h"
#include "platform/fw/win_main.h"
#include "platform/sdl/sdl_screen.h"
#include "platform/win/desktop.h"
#include "platform/win/message_loop.h"
#include "platform/win/messages.h"
#include "platform/win/test_seams.h"
#include "tests/support/window_pixels.h"

namespace {

DWORD g_clock = 100000;
DWORD FakeClock() { return g_clock; }

}  // namespace

ProgramDriver::ProgramDriver(const std::filesystem::path& folder, const ResourceSource* resources) : m_folder(folder) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
  m_program.executable = folder / "dropwheel";
  SetRunningProgramForTesting(&m_program);
  SetTickCountSource(&FakeClock);
  AfxSetResourceSource(resources != nullptr ? resources : &m_resources);
  SetIdleWaitForTesting([this](DWORD timeoutMs) { Idle(timeoutMs); });
}

ProgramDriver::~ProgramDriver() {
  SetIdleWaitForTesting({});
  SetTickCountSource(nullptr);
  SetRunningProgramForTesting(nullptr);
  AfxSetResourceSource(nullptr);
}

void ProgramDriver::Push(const SDL_Event& event) { ASSERT_EQ(SDL_PushEvent(const_cast<SDL_Event*>(&event)), 1); }

ProgramDriver& ProgramDriver::Key(SDL_Keycode key, uint16_t mod) {
  m_steps.push_back([this, key, mod](DWORD) {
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

ProgramDriver& ProgramDriver::Click(int x, int y) {
  m_steps.push_back([this, x, y](DWORD) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    Push(event);
    event.type = SDL_MOUSEBUTTONUP;
    Push(event);
  });
  return *this;
}

ProgramDriver& ProgramDriver::Focus(bool gained) {
  m_steps.push_back([this, gained](DWORD) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    Push(event);
  });
  return *this;
}

ProgramDriver& ProgramDriver::Ticks(int count) {
  for (int i = 0; i < count; ++i) {
    m_steps.push_back([](DWORD timeoutMs) {
      ASSERT_NE(timeoutMs, INFINITE) << "no timer runs";
      g_clock += timeoutMs;
    });
  }
  return *this;
}

ProgramDriver& ProgramDriver::Check(std::function<void()> check) {
  m_steps.push_back([check = std::move(check)](DWORD) { check(); });
  return *this;
}

void ProgramDriver::Idle(DWORD timeoutMs) {
  if (!m_steps.empty()) {
    const std::function<void(DWORD)> step = std::move(m_steps.front());
    m_steps.pop_front();
    step(timeoutMs);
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

int ProgramDriver::Run() {
  std::string error;
  const int status = AfxWinMain(WinMainOptions{}, error);
  EXPECT_EQ(error, "");
  m_steps.clear();  // a start that failed runs none
  EXPECT_TRUE(m_steps.empty()) << m_steps.size() << " steps were not run";
  return status;
}

CDropwheelDoc* ProgramDriver::Document() const {
  CSingleDocTemplate* docTemplate = AfxGetApp()->DocTemplate();
  return docTemplate != nullptr ? static_cast<CDropwheelDoc*>(docTemplate->Document()) : nullptr;
}

CDropwheelView* ProgramDriver::View() const {
  CSingleDocTemplate* docTemplate = AfxGetApp()->DocTemplate();
  return docTemplate != nullptr && docTemplate->Frame() != nullptr
             ? static_cast<CDropwheelView*>(docTemplate->Frame()->GetActiveView())
             : nullptr;
}

int32_t ProgramDriver::State() const {
  const CDropwheelDoc* doc = Document();
  return doc != nullptr ? doc->m_state : -1;
}

uint16_t ProgramDriver::ShownPixel(int x, int y) const {
  auto* screen = dynamic_cast<SdlScreen*>(GetNativeScreen());
  return screen != nullptr ? ShownPixel565(screen->Window(), x, y) : 0;
}

HWND ProgramDriver::ActiveWindow() const { return GetActiveWindow(); }

uint32_t ProgramDriver::Clock() const { return g_clock; }
