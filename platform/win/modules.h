#pragma once

#include "platform/win/win_types.h"

// Shared libraries by module name, from the program's own places only. LoadLibraryW(L"ZEVSensorSDK")
// opens libZEVSensorSDK.so by its absolute path: from the executable's own folder when a file of
// that name is there, else from the installed layout's private folder (lib/dropwheel or
// lib/<arch>/dropwheel beside the executable's bin folder); never from the system's library path
// or the current working directory. A folder is searched only when no one but the player or root
// may write into it; the file found must be a regular file of the player's or root's that no one
// else may write (else ERROR_ACCESS_DENIED) and must load (else ERROR_BAD_EXE_FORMAT). An empty
// name or one holding a path separator is refused with ERROR_INVALID_NAME; a library found nowhere
// gives ERROR_MOD_NOT_FOUND. Every undefined symbol is resolved at load, so a library that needs
// something the program does not export fails to load instead of failing later.
HMODULE LoadLibraryW(const wchar_t* lpLibFileName);
// Null, with ERROR_PROC_NOT_FOUND, when the library has no such function.
FARPROC GetProcAddressW(HMODULE hModule, const wchar_t* lpProcName);
BOOL FreeLibrary(HMODULE hLibModule);

// The full path of the loaded library, or of the executable when hModule is null, as wide text
// in lpFilename. Returns its length; when nSize is too small the path is cut to nSize - 1
// characters, the result is nSize and the last error ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileNameW(HMODULE hModule, wchar_t* lpFilename, DWORD nSize);
