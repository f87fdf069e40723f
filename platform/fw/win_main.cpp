#include "platform/fw/win_main.h"

#include <atomic>
#include <filesystem>

#include "platform/fw/resources.h"
#include "platform/fw/single_instance.h"
#include "platform/fw/ui_style.h"
#include "platform/fw/win_app.h"
#include "platform/win/desktop.h"
#include "platform/win/messages.h"
#include "platform/win/wide_text.h"

namespace {

// The main window once it is shown, for the one-instance listener's thread.
std::atomic<HWND> g_shownMainWindow = nullptr;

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
  std::unique_ptr<NativeScreen> screen = OpenNativeScreen(screenOptions, error);
  if (screen == nullptr) return 1;
  AttachNativeScreen(std::move(screen));

  SingleInstance::Options instanceOptions;
  std::error_code ignored;
  instanceOptions.executable = std::filesystem::read_symlink("/proc/self/exe", ignored);
  instanceOptions.folder = SingleInstance::RuntimeFolder();
  SingleInstance::Outcome outcome;
  std::unique_ptr<SingleInstance> instance = SingleInstance::Claim(instanceOptions, &RaiseShownMainWindow, outcome);
  int status = 0;
  if (outcome != SingleInstance::Outcome::RaisedOther) {
    if (app->InitInstance()) {
      if (app->m_pMainWnd != nullptr) g_shownMainWindow = app->m_pMainWnd->m_hWnd;
      status = app->Run();
    } else {
      if (app->m_pMainWnd != nullptr) app->m_pMainWnd->DestroyWindow();
      app->ExitInstance();
      status = 1;  // a start that failed ends as a failure
    }
  }
  g_shownMainWindow = nullptr;
  instance.reset();
  DetachNativeScreen();
  return status;
}
