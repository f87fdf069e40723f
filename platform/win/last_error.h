#pragma once

#include "platform/win/win_types.h"

// The calling thread's last-error value. Functions that fail set it; functions that succeed
// leave it as it was, so a caller that wants to see a failure clears it first.
void SetLastError(DWORD dwErrCode);
DWORD GetLastError();
