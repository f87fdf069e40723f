#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/win/win_types.h"
#include "tests/support/temp_folder.h"

// One call that a stand-in device library received.
struct DeviceCall {
  std::string function;
  uintptr_t first;
  uintptr_t second;
  bool operator==(const DeviceCall&) const = default;
};
void PrintTo(const DeviceCall& call, std::ostream* out);

// Every call of both stand-in libraries since the test began, in order.
std::vector<DeviceCall>& DeviceCalls();

// One call of the wheel callback.
struct WheelTurn {
  int32_t direction;
  uint32_t count;
  uint32_t elapsedMs;
  std::thread::id thread;
  bool operator==(const WheelTurn&) const = default;
};
void PrintTo(const WheelTurn& turn, std::ostream* out);

// A WheelCallback that notes its calls in WheelTurns().
void RecordWheelTurn(int32_t direction, uint32_t count, uint32_t elapsedMs);
std::vector<WheelTurn>& WheelTurns();

// What GetTickCount returns while a DeviceTestState is alive.
extern DWORD g_fakeTickCount;

// The program-wide state a bridge test starts from, as at program start: no calls, no wheel
// turns, no messages received, no wheel hook, the clock at 0 and controlled by the test, no wheel
// tick seen, no message posted. Undone at the end.
class DeviceTestState {
 public:
  DeviceTestState();
  ~DeviceTestState();
  DeviceTestState(const DeviceTestState&) = delete;
  DeviceTestState& operator=(const DeviceTestState&) = delete;
};

// The folder the bridge searches first, holding the chosen builds of the stand-in libraries
// (folder names under the build's library folder, such as "sensor-complete"), in place of the
// test program's own folder for as long as it lives.
class DeviceLayout {
 public:
  explicit DeviceLayout(const std::vector<std::string>& variants);
  ~DeviceLayout();
  DeviceLayout(const DeviceLayout&) = delete;
  DeviceLayout& operator=(const DeviceLayout&) = delete;

 private:
  TempFolder m_folder;
};
