#include "platform/fw/win_main.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "files/replace_file.h"
#include "platform/fw/message_box.h"
#include "platform/fw/resources.h"
#include "platform/fw/screen_surface.h"
#include "platform/fw/single_instance.h"
#include "platform/fw/ui_style.h"
#include "platform/fw/win_app.h"
#include "platform/win/close_signals.h"
#include "platform/win/desktop.h"
#include "platform/win/message_loop.h"
#include "platform/win/messages.h"
#include "platform/win/native_screen.h"
#include "platform/win/wide_text.h"

namespace {

// The main window once it is shown, for the one-instance listener's thread.
std::atomic<HWND> g_shownMainWindow = nullptr;

// Set while the application's message loop runs, when an exit() from elsewhere would end the
// process under it.
std::atomic<bool> g_loopRunning = false;
bool g_abruptExitHookSet = false;

void OnExitDuringLoop() {
  if (!g_loopRunning.exchange(false)) return;
  if (CWinApp* app = AfxGetApp(); app != nullptr) app->OnAbruptExit();
}

// The copy that holds the key did not answer: it may be stopped or hung, and two copies writing
// the same saved game would lose one game. The player is told which process it is.
void ReportUnansweringCopy(const FileInFolder& key, long holder) {
  const std::string process = holder > 0 ? "process " + std::to_string(holder) : "another process";
  const std::string text = "Another Dropwheel (" + process + ") is using " + key.Path().string() +
                           " but does not answer. Close it first, then start Dropwheel again.";
  AfxMessageBox(Utf8ToWide(text).c_str());
}

// Something else stands where the lock file must be: no copy could keep a second one out, and two
// copies writing the same saved game would lose one game. The player is told what and where.
void ReportLockNotAFile(const FileInFolder& key) {
  const std::string problem = SingleInstance::LockFileProblem(key);
  const std::string text =
      "Dropwheel cannot make sure that it runs only once: " + SingleInstance::LockFileOf(key.Path()).string() + " is " +
      (problem.empty() ? std::string("not a plain file") : problem) +
      ", not a lock file. Remove it, then start Dropwheel again.";
  AfxMessageBox(Utf8ToWide(text).c_str());
}

bool RaiseShownMainWindow() {
  const HWND window = g_shownMainWindow.load();
  return window != nullptr && PostMessageW(window, WM_RAISE_INSTANCE, 0, 0);
}

}  // namespace

int AfxWinMain(const WinMainOptions& options, std::string& error) {
  CWinApp* app = AfxGetApp();
  if (app == nullptr) return 1;
  const ResourceSource& resources = AfxGetResourceSource();
  if (app->m_pszAppName.empty()) app->m_pszAppName = resources.LoadString(AFX_IDS_APP_TITLE);

  // The one-copy rule comes first: a start that only hands over to a running copy opens no display,
  // no window and no device, so that nothing but that copy's window is seen.
  SingleInstance::Options instanceOptions;
  instanceOptions.key = options.instanceKey;
  instanceOptions.socketFolder = SingleInstance::RuntimeFolder();
  SingleInstance::Outcome outcome;
  long holder = 0;
  std::unique_ptr<SingleInstance> instance =
      SingleInstance::Claim(instanceOptions, &RaiseShownMainWindow, outcome, holder);
  if (outcome == SingleInstance::Outcome::RaisedOther) return 0;
  // The one copy alone writes the files: temporary files that a killed writer left beside them go.
  if (outcome == SingleInstance::Outcome::First) {
    RemoveLeftoverReplacements(options.instanceKey, SystemFiles());
    for (const FileInFolder& file : options.instanceFiles) RemoveLeftoverReplacements(file, SystemFiles());
  }

  NativeScreenOptions screenOptions;
  screenOptions.title = WideToUtf8(app->m_pszAppName).value_or("");
  screenOptions.width = options.windowWidth;
  screenOptions.height = options.windowHeight;
  screenOptions.minWidth = options.minWidth;
  screenOptions.minHeight = options.minHeight;
  screenOptions.iconBmp = resources.LoadIcon(128, 48);
  screenOptions.appId = options.appId;
  screenOptions.zoomLimits = options.zoomLimits;
  screenOptions.zoomLimits.barHeight = ui_style::BarHeight;
  screenOptions.keepBeforeLeaving = [] {
    if (CWinApp* running = AfxGetApp(); running != nullptr && g_loopRunning) running->OnLeaving();
  };
  std::unique_ptr<NativeScreen> screen = OpenNativeScreen(screenOptions, error);
  if (screen == nullptr) return 1;
  AttachNativeScreen(std::move(screen));
  // Whatever was painted shows once the loop, or a message box's loop, runs out of messages.
  SetIdleHook([] { ScreenSurface::Instance().PresentIfChanged(); });

  int status = 0;
  if (outcome == SingleInstance::Outcome::NotAnswering) {
    ReportUnansweringCopy(instanceOptions.key, holder);
    status = 1;
  } else if (outcome == SingleInstance::Outcome::LockNotAFile) {
    ReportLockNotAFile(instanceOptions.key);
    status = 1;
  } else {
    // A page gets no signals, and has no thread to watch for them.
    std::optional<CloseOnSignals> closeOnSignals;
    if (NativeThreadsAvailable()) closeOnSignals.emplace();
    if (!g_abruptExitHookSet) g_abruptExitHookSet = std::atexit(&OnExitDuringLoop) == 0;
    if (app->InitInstance()) {
      if (app->m_pMainWnd != nullptr) g_shownMainWindow = app->m_pMainWnd->m_hWnd;
      g_loopRunning = true;
      status = app->Run();
      g_loopRunning = false;
    } else {
      if (app->m_pMainWnd != nullptr) app->m_pMainWnd->DestroyWindow();
      app->ExitInstance();
      status = 1;  // a start that failed ends as a failure
    }
  }
  g_shownMainWindow = nullptr;
  instance.reset();
  SetIdleHook({});
  DetachNativeScreen();
  return status;
}
