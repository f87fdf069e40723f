#include "platform/win/modules.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "files/executable_path.h"
#include "files/folder_trust.h"
#include "platform/win/last_error.h"
#include "platform/win/test_seams.h"
#include "platform/win/wide_text.h"

namespace fs = std::filesystem;

namespace {

// The installed layout's folder of device libraries, relative to the executable's folder.
constexpr const char* PrivateModuleFolder = DROPWHEEL_MODULEDIR_FROM_BINDIR;

std::optional<fs::path>& ModuleFolderOverride() {
  static std::optional<fs::path> folder;
  return folder;
}

fs::path ModuleFolder() {
  if (ModuleFolderOverride()) return *ModuleFolderOverride();
  return ExecutablePath().parent_path();
}

HMODULE Open(const char* file) { return static_cast<HMODULE>(dlopen(file, RTLD_NOW | RTLD_LOCAL)); }

// Whom the program may take code from: the player, or root, who could change the program itself.
bool IsTrustedOwner(uid_t owner) { return owner == getuid() || owner == 0; }

// A folder whose entries only a trusted owner can change. In a shared folder (such as one of mode
// 1777) anyone could put a library beside the program.
bool IsTrustedCodeFolder(const fs::path& folder) { return IsTrustedFolder(folder, getuid(), {.rootMayOwn = true}); }

// A library file nobody but a trusted owner can have written.
bool IsTrustedFile(const struct stat& status) {
  return S_ISREG(status.st_mode) && IsTrustedOwner(status.st_uid) && (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

HMODULE Fail(DWORD error) {
  SetLastError(error);
  return nullptr;
}

}  // namespace

void SetModuleFolderForTesting(fs::path folder) {
  if (folder.empty()) {
    ModuleFolderOverride().reset();
  } else {
    ModuleFolderOverride() = std::move(folder);
  }
}

HMODULE LoadLibraryW(const wchar_t* lpLibFileName) {
  const std::wstring_view name = lpLibFileName ? lpLibFileName : L"";
  if (name.empty() || name.find_first_of(L"/\\") != std::wstring_view::npos) return Fail(ERROR_INVALID_NAME);
  const std::optional<std::string> utf8Name = WideToUtf8(name);
  if (!utf8Name) return Fail(ERROR_INVALID_NAME);
  const std::string fileName = "lib" + *utf8Name + ".so";

  // Only the program's own places, by absolute path: beside it (a portable copy, the build tree),
  // then the private folder of the installed layout. A bare name is never handed to the dynamic
  // linker, whose search takes an empty entry of LD_LIBRARY_PATH for the working directory. A file
  // there that is not trusted or will not load is an error rather than a reason to look elsewhere,
  // so a broken copy of ours is never hidden by a stranger's library.
  const fs::path folder = ModuleFolder();
  if (folder.empty()) return Fail(ERROR_MOD_NOT_FOUND);
  for (const fs::path& candidate : {folder / fileName, (folder / PrivateModuleFolder / fileName).lexically_normal()}) {
    struct stat status {};
    if (!IsTrustedCodeFolder(candidate.parent_path()) || stat(candidate.c_str(), &status) != 0) continue;
    if (!IsTrustedFile(status)) return Fail(ERROR_ACCESS_DENIED);
    if (HMODULE module = Open(candidate.c_str())) return module;
    return Fail(ERROR_BAD_EXE_FORMAT);
  }
  return Fail(ERROR_MOD_NOT_FOUND);
}

FARPROC GetProcAddressW(HMODULE hModule, const wchar_t* lpProcName) {
  if (!hModule || !lpProcName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const std::optional<std::string> name = WideToUtf8(lpProcName);
  void* const address = name ? dlsym(hModule, name->c_str()) : nullptr;
  if (!address) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(address);
}

BOOL FreeLibrary(HMODULE hLibModule) {
  if (!hLibModule || dlclose(hLibModule) != 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

DWORD GetModuleFileNameW(HMODULE hModule, wchar_t* lpFilename, DWORD nSize) {
  std::string path;
  if (!hModule) {
    path = ExecutablePath().string();
  } else {
    link_map* map = nullptr;
    if (dlinfo(hModule, RTLD_DI_LINKMAP, &map) == 0 && map) path = map->l_name;
  }
  if (path.empty()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  const std::wstring wide = Utf8ToWide(path);
  if (nSize == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  const std::size_t copied = std::min<std::size_t>(wide.size(), nSize - 1);
  std::copy_n(wide.begin(), copied, lpFilename);
  lpFilename[copied] = L'\0';
  if (copied < wide.size()) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return nSize;
  }
  return static_cast<DWORD>(copied);
}
