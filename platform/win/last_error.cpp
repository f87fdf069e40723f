/*
 * Keeps a separate error value per thread, starting at ERROR_SUCCESS.
 */
#include "platform/win/last_error.h"

namespace {
thread_local DWORD t_lastError = ERROR_SUCCESS;
}  // namespace

void SetLastError(DWORD dwErrCode) { t_lastError = dwErrCode; }

DWORD GetLastError() { return t_lastError; }
