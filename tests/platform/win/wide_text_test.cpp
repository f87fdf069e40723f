/*
 * Checks conversion between UTF-8 bytes and wide strings in both directions. Each table row must
 * survive the round trip, including bytes that are not valid UTF-8, while wide values that stand
 * for neither a character nor such a byte must make the encoding fail.
 */
#include "platform/win/wide_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct RoundTrip {
  const char* name;
  std::string utf8;
  std::wstring wide;
};

void PrintTo(const RoundTrip& c, std::ostream* out) { *out << c.name; }

class WideTextRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(WideTextRoundTrip, ConvertsBothWaysWithoutLoss) {
  EXPECT_EQ(Utf8ToWide(GetParam().utf8), GetParam().wide);
  EXPECT_EQ(WideToUtf8(GetParam().wide), GetParam().utf8);
}

// An invalid byte becomes 0xDC00 plus its value, so 0xFF turns into 0xDCFF and a cut-off sequence
// E6 97 into two such values. Overlong forms, encoded surrogates and values above 0x10FFFF are
// escaped byte by byte too. The split literals keep the letter b from being read as another hex
// digit.
INSTANTIATE_TEST_SUITE_P(Texts, WideTextRoundTrip,
                         ::testing::Values(RoundTrip{"Empty", "", L""},
                                           RoundTrip{"Ascii", "/usr/lib/libZEVAPI.so", L"/usr/lib/libZEVAPI.so"},
                                           RoundTrip{"TwoThreeAndFourBytes", "/h\xC3\xA9/\xE6\x97\xA5/\xF0\x9F\x8E\xB2",
                                                     L"/h\u00E9/\u65E5/\U0001F3B2"},
                                           RoundTrip{"LargestCharacter", "\xF4\x8F\xBF\xBF", L"\U0010FFFF"},
                                           // Bytes that are not UTF-8 come back as the same bytes.
                                           RoundTrip{"StrayByte",
                                                     "a\xFF"
                                                     "b",
                                                     L"a\xDCFF"
                                                     L"b"},
                                           RoundTrip{"Latin1Name", "caf\xE9", L"caf\xDCE9"},
                                           RoundTrip{"CutShort", "x\xE6\x97", L"x\xDCE6\xDC97"},
                                           RoundTrip{"Overlong", "\xC0\xAF", L"\xDCC0\xDCAF"},
                                           RoundTrip{"EncodedSurrogate", "\xED\xA0\x80", L"\xDCED\xDCA0\xDC80"},
                                           RoundTrip{"AboveLargest", "\xF4\x90\x80\x80", L"\xDCF4\xDC90\xDC80\xDC80"}),
                         [](const auto& instance) { return instance.param.name; });

TEST(WideTextTest, ValuesThatAreNoCharacterCannotBeEncoded) {
  // 0xDC7F and 0xDD00 lie just outside the escape range 0xDC80 to 0xDCFF, and 0x110000 is one past
  // the largest character. The valid "ok" in front shows that one bad value fails the whole
  // string, with no partial result.
  for (const wchar_t value :
       {L'\xD800', L'\xDBFF', L'\xDC7F', L'\xDD00', static_cast<wchar_t>(0x110000), static_cast<wchar_t>(-1)}) {
    EXPECT_EQ(WideToUtf8(std::wstring(L"ok") + value), std::nullopt) << std::hex << static_cast<uint32_t>(value);
  }
}

}  // namespace
