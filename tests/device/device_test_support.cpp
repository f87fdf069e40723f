/*
 * Collects device calls and wheel turns in lists shared by the whole process, and prepares what a
 * test starts from. The two Record functions append to the lists, and tests read or clear them
 * through the same accessors. DeviceTestState resets the lists, the bridge's globals and the
 * clock. DeviceLayout links the chosen libraries into a folder of its own and makes that the
 * module folder, so it must exist before a bridge is built.
 */
#include "device_test_support.h"

#include <filesystem>

#include "device/bridge.h"
#include "message_pump.h"
#include "platform/win/test_seams.h"
#include "record_device_call.h"
#include "recording_window.h"

namespace fs = std::filesystem;

DWORD g_fakeTickCount = 0;

void PrintTo(const DeviceCall& call, std::ostream* out) {
  *out << call.function << "(0x" << std::hex << call.first << ", 0x" << call.second << ")" << std::dec;
}

std::vector<DeviceCall>& DeviceCalls() {
  static std::vector<DeviceCall> calls;
  return calls;
}

extern "C" void RecordDeviceCall(const char* function, uintptr_t first, uintptr_t second) {
  DeviceCalls().push_back({function, first, second});
}

void PrintTo(const WheelTurn& turn, std::ostream* out) {
  *out << "(" << turn.direction << ", " << turn.count << ", " << turn.elapsedMs << " ms)";
}

std::vector<WheelTurn>& WheelTurns() {
  static std::vector<WheelTurn> turns;
  return turns;
}

void RecordWheelTurn(int32_t direction, uint32_t count, uint32_t elapsedMs) {
  WheelTurns().push_back({direction, count, elapsedMs, std::this_thread::get_id()});
}

DeviceTestState::DeviceTestState() {
  // Comes first, because delivering left-over messages can add to the lists cleared below.
  PumpPostedMessages();
  DeviceCalls().clear();
  WheelTurns().clear();
  ReceivedMessages().clear();
  g_fakeTickCount = 0;
  g_pfnWheelCallback = nullptr;
  g_pfnPrevWndProc = nullptr;
  g_dwLastWheelTick = 0;
  // Reads the variable at each call, so a test moves time by assigning g_fakeTickCount.
  SetTickCountSource([] { return g_fakeTickCount; });
}

DeviceTestState::~DeviceTestState() { SetTickCountSource(nullptr); }

DeviceLayout::DeviceLayout(const std::vector<std::string>& variants) : m_folder(SCRATCH_PARENT) {
  for (const std::string& variant : variants) {
    for (const fs::directory_entry& library : fs::directory_iterator(fs::path(DEVICE_TEST_LIBRARIES) / variant)) {
      fs::create_symlink(library.path(), m_folder.Path() / library.path().filename());
    }
  }
  SetModuleFolderForTesting(m_folder.Path());
}

DeviceLayout::~DeviceLayout() { SetModuleFolderForTesting({}); }
