#pragma once

#include <cstdint>

// The id of the window the made-up SDL events of the translation tests are for.
inline constexpr uint32_t Window = 7;
