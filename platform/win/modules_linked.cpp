// The browser build's modules: it cannot load shared libraries, so the device libraries are linked
// into the program and found by the same names, through the function they define for it
// (device-libs/page/page_modules.cpp). The names follow LoadLibraryW's rules on the desktop.
#include <optional>
#include <string>
#include <string_view>

#include "platform/win/last_error.h"
#include "platform/win/modules.h"
#include "platform/win/wide_text.h"

extern "C" void* dropwheel_linked_proc(const char* module, const char* name);

namespace {

// A module's handle is its name, kept for as long as the program runs.
struct LinkedModule {
  std::string name;
};

LinkedModule* ModuleOf(HMODULE handle) { return reinterpret_cast<LinkedModule*>(handle); }

}  // namespace

HMODULE LoadLibraryW(const wchar_t* lpLibFileName) {
  const std::wstring_view name = lpLibFileName ? lpLibFileName : L"";
  const std::optional<std::string> utf8Name = WideToUtf8(name);
  if (name.empty() || name.find_first_of(L"/\\") != std::wstring_view::npos || !utf8Name) {
    SetLastError(ERROR_INVALID_NAME);
    return nullptr;
  }
  if (dropwheel_linked_proc(utf8Name->c_str(), nullptr) == nullptr) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<HMODULE>(new LinkedModule{*utf8Name});
}

FARPROC GetProcAddressW(HMODULE hModule, const wchar_t* lpProcName) {
  if (!hModule || !lpProcName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const std::optional<std::string> name = WideToUtf8(lpProcName);
  void* const address = name ? dropwheel_linked_proc(ModuleOf(hModule)->name.c_str(), name->c_str()) : nullptr;
  if (!address) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(address);
}

BOOL FreeLibrary(HMODULE hLibModule) {
  if (!hLibModule) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  delete ModuleOf(hLibModule);
  return TRUE;
}

DWORD GetModuleFileNameW(HMODULE, wchar_t*, DWORD) {
  // Nothing in a page has a file name.
  SetLastError(ERROR_INVALID_HANDLE);
  return 0;
}
