// The two device libraries are linked into the browser build, which cannot load shared libraries;
// the program's LoadLibraryW and GetProcAddressW find them here by the same module and function
// names (platform/win/modules_linked.cpp).
#include <cstring>

#include "device-libs/common/zev_exports.h"

namespace {

struct Export {
  const char* module;
  const char* name;
  void* address;
};

const Export Exports[] = {
    {"ZEVAPI", "ZEVNavOpen", reinterpret_cast<void*>(&ZEVNavOpen)},
    {"ZEVAPI", "ZEVNavSetMode", reinterpret_cast<void*>(&ZEVNavSetMode)},
    {"ZEVAPI", "ZEVNavClose", reinterpret_cast<void*>(&ZEVNavClose)},
    {"ZEVSensorSDK", "ZEVSensorOpen", reinterpret_cast<void*>(&ZEVSensorOpen)},
    {"ZEVSensorSDK", "ZEVSensorGetDataOutput", reinterpret_cast<void*>(&ZEVSensorGetDataOutput)},
    {"ZEVSensorSDK", "ZEVSensorClose", reinterpret_cast<void*>(&ZEVSensorClose)},
};

}  // namespace

// The function's address in the module; with a null name, the module's first function (non-null
// when the module is linked in). Null for an unknown module or function.
extern "C" void* dropwheel_linked_proc(const char* module, const char* name) {
  for (const Export& entry : Exports) {
    if (std::strcmp(entry.module, module) != 0) continue;
    if (name == nullptr || std::strcmp(entry.name, name) == 0) return entry.address;
  }
  return nullptr;
}
