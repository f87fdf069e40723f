/* A stand-in navigation library. Built complete, or with one of its three functions left out
 * (WITHOUT_OPEN, WITHOUT_SET_MODE, WITHOUT_CLOSE). Besides the interface it offers the tests a
 * turn of the wheel made on a thread of its own, delivered as the real library would: through
 * the program's exported PostMessageW to the window given to ZEVNavOpen. */
#include <pthread.h>

#include "device/zev.h"
#include "fake_device_values.h"
#include "record_device_call.h"

static HWND g_window;
static uintptr_t g_turnWParam;
static int g_turnPosted;
static pthread_t g_turnThread;

#ifndef WITHOUT_OPEN
uint32_t ZEVNavOpen(HWND window, uint32_t mode) {
  RecordDeviceCall("ZEVNavOpen", (uintptr_t)window, mode);
  g_window = window;
  return 0;
}
#endif

#ifndef WITHOUT_SET_MODE
/* Distinct bits per mode, so that an OR of two results shows both. */
uint32_t ZEVNavSetMode(HWND window, uint32_t mode) {
  RecordDeviceCall("ZEVNavSetMode", (uintptr_t)window, mode);
  return 1u << mode;
}
#endif

#ifndef WITHOUT_CLOSE
uint32_t ZEVNavClose(uint32_t mode) {
  RecordDeviceCall("ZEVNavClose", mode, 0);
  g_window = NULL;
  return 0;
}
#endif

static void* PostTurn(void* unused) {
  (void)unused;
  g_turnPosted = PostMessageW(g_window, WM_NAVWHEEL, g_turnWParam, FAKE_TURN_LPARAM);
  return NULL;
}

/* Starts a thread that posts one WM_NAVWHEEL with this wParam and FAKE_TURN_LPARAM; 0 when started. */
int FakeNavTurnFromOwnThread(uintptr_t wParam) {
  g_turnWParam = wParam;
  return pthread_create(&g_turnThread, NULL, PostTurn, NULL);
}

/* Waits for that thread; what PostMessageW returned to it. */
int FakeNavJoinTurn(void) {
  pthread_join(g_turnThread, NULL);
  return g_turnPosted;
}
