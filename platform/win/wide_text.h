#pragma once

#include <optional>
#include <string>
#include <string_view>

// Paths and names arrive from Linux as UTF-8 bytes and are handed to the program as wide
// (UTF-32) text. A byte that is not part of valid UTF-8 becomes U+DC80..U+DCFF and turns back
// into the same byte, so every path survives the round trip.
std::wstring Utf8ToWide(std::string_view utf8);
// Nothing when the text holds a value that is no character (another surrogate, or above
// U+10FFFF).
std::optional<std::string> WideToUtf8(std::wstring_view wide);
