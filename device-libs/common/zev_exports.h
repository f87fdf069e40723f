#pragma once

// The functions of the C interface are the only symbols these libraries export; everything else in
// them is built hidden (and the linker's version script hides what the C++ library instantiates).
#pragma GCC visibility push(default)
#include "device/zev.h"
#pragma GCC visibility pop
