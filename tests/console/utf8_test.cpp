// The one UTF-8 decoder of the console: the edges of each length, the forms that are no
// character, and a prefix followed by more text.
#include "console/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace console {
namespace {

TEST(Utf8, DecodesEachLengthToItsEdgesAndRejectsWhatIsNoCharacter) {
  struct Case {
    std::string bytes;
    std::optional<char32_t> want;
  };
  const Case cases[] = {
      {"\x7f", 0x7F},
      {"\xc2\x80", 0x80},
      {"\xdf\xbf", 0x7FF},
      {"\xe0\xa0\x80", 0x800},
      {"\xed\x9f\xbf", 0xD7FF},             // just below the surrogates
      {"\xee\x80\x80", 0xE000},             // just above them
      {"\xef\xbf\xbf", 0xFFFF},
      {"\xf0\x90\x80\x80", 0x10000},
      {"\xf4\x8f\xbf\xbf", 0x10FFFF},
      {"\xc1\xbf", std::nullopt},           // overlong two-byte form
      {"\xe0\x9f\xbf", std::nullopt},       // overlong three-byte form
      {"\xf0\x8f\xbf\xbf", std::nullopt},   // overlong four-byte form
      {"\xed\xa0\x80", std::nullopt},       // first surrogate
      {"\xed\xbf\xbf", std::nullopt},       // last surrogate
      {"\xf4\x90\x80\x80", std::nullopt},   // above U+10FFFF
      {"\xf5\x80\x80\x80", std::nullopt},   // a lead byte UTF-8 never uses
      {"\x80", std::nullopt},               // a continuation byte alone
      {"\xc3", std::nullopt},               // cut short
      {"\xc3" "a", std::nullopt},           // tail that is no continuation byte
      {"\xc3\xa9\xa9", std::nullopt},       // one byte too many
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeUtf8Character(c.bytes), c.want) << "case " << &c - cases;
  }
}

TEST(Utf8, PrefixGivesTheFirstCharacterAndItsLength) {
  auto first = DecodeUtf8Prefix("\xe2\x96\x91rest");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->codePoint, 0x2591u);
  EXPECT_EQ(first->length, 3u);
  EXPECT_EQ(DecodeUtf8Prefix("a")->length, 1u);
  EXPECT_FALSE(DecodeUtf8Prefix("\xe2\x96"));   // the text ends inside the character
  EXPECT_FALSE(DecodeUtf8Prefix("\xe2" "ab"));  // broken at its second byte
  EXPECT_FALSE(DecodeUtf8Prefix(""));
}

}  // namespace
}  // namespace console
