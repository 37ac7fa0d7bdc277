// The field codec: little-endian numbers of each width and sign, length-prefixed texts
// that keep the bytes behind their length, and the guard against fields outside a record.
#include "gamedata/record_layout.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <vector>

namespace {

using gamedata::FieldKind;
using gamedata::FieldSpec;

// The value is 64 bits wide so that both 4294967295 and -2147483648 fit without a change of sign.
struct NumberCase {
  FieldKind kind;
  std::vector<std::uint8_t> bytes;  // at offset 1 of the record
  std::int64_t value;
};

// GoogleTest uses this operator to print the parameter of a failing case. The casts to int matter,
// because a std::uint8_t would be streamed as a character.
std::ostream& operator<<(std::ostream& out, const NumberCase& c) {
  out << "kind " << static_cast<int>(c.kind) << " bytes";
  for (auto b : c.bytes) out << ' ' << static_cast<int>(b);
  return out << " value " << c.value;
}

class NumberCodecTest : public testing::TestWithParam<NumberCase> {};

// The field starts at byte 1 of 6, so even a four-byte number leaves a 0xEE byte on each side.
// Reading is checked against the hand-placed bytes first; then the value is written into a second
// filled record, which must come out identical.
TEST_P(NumberCodecTest, ReadsAndWritesLittleEndianWithTheKindsSign) {
  const NumberCase& c = GetParam();
  const FieldSpec field{"F", 1, c.kind};
  std::array<std::uint8_t, 6> record{};
  record.fill(0xEE);
  std::copy(c.bytes.begin(), c.bytes.end(), record.begin() + 1);
  EXPECT_EQ(gamedata::ReadNumber(record, field), c.value);

  std::array<std::uint8_t, 6> written{};
  written.fill(0xEE);
  gamedata::WriteNumber(written, field, c.value);
  EXPECT_EQ(written, record) << "only the field's bytes change";
}

// The signed cases pin down byte order and sign together: 0x18, 0xFC is 0xFC18, or 64536, and
// minus 65536 that gives -1000. 0xFF reads as 255 or -1 depending on the kind alone.
INSTANTIATE_TEST_SUITE_P(
    Kinds, NumberCodecTest,
    testing::Values(NumberCase{FieldKind::kU8, {0xFF}, 255}, NumberCase{FieldKind::kS8, {0xFF}, -1},
                    NumberCase{FieldKind::kU16, {0x34, 0x12}, 0x1234},
                    NumberCase{FieldKind::kU16, {0xFF, 0xFF}, 65535},
                    NumberCase{FieldKind::kS16, {0x18, 0xFC}, -1000},
                    NumberCase{FieldKind::kS16, {0xE8, 0x03}, 1000},
                    NumberCase{FieldKind::kS32, {0x80, 0x84, 0x1E, 0x00}, 2000000},
                    NumberCase{FieldKind::kS32, {0x00, 0x00, 0x00, 0x80}, -2147483648LL},
                    NumberCase{FieldKind::kU32, {0xFF, 0xFF, 0xFF, 0xFF}, 4294967295LL}));

TEST(NumberCodecTest, KeepsTheLowBitsOfAValueTooWideForTheField) {
  std::array<std::uint8_t, 2> record{};
  // The low 16 bits of 0x11170 are 0x1170, stored as 0x70, 0x11. The excess is dropped without an
  // error.
  gamedata::WriteNumber(record, FieldSpec{"F", 0, FieldKind::kS16}, 70000);  // 0x11170
  EXPECT_EQ(record, (std::array<std::uint8_t, 2>{0x70, 0x11}));
  gamedata::WriteNumber(record, FieldSpec{"G", 0, FieldKind::kU8}, -1);
  EXPECT_EQ(record[0], 0xFF);
}

TEST(TextCodecTest, WritingAShorterTextKeepsTheBytesBehindTheNewLength) {
  // The length byte is at offset 2 and the characters at 3 to 7; bytes 0, 1 and 8 are there to
  // catch writes outside the field.
  const FieldSpec field{"T", 2, FieldKind::kText, 5};
  std::array<std::uint8_t, 9> record{0xAA, 0xAA, 5, 'H', 'E', 'L', 'L', 'O', 0xAA};
  EXPECT_EQ(gamedata::ReadText(record, field), "HELLO");

  gamedata::WriteText(record, field, "AB");
  EXPECT_EQ(record, (std::array<std::uint8_t, 9>{0xAA, 0xAA, 2, 'A', 'B', 'L', 'L', 'O', 0xAA}));
  EXPECT_EQ(gamedata::ReadText(record, field), "AB");

  // An empty text changes the length byte only, so the 'A' of the previous text is still in place.
  gamedata::WriteText(record, field, "");
  EXPECT_EQ(record[2], 0);
  EXPECT_EQ(record[3], 'A');
}

TEST(TextCodecTest, CutsTooLongTextsAndClampsTheLengthByteOnReading) {
  // A capacity of 3 takes four bytes with the length byte, so byte 4 must keep its 0x77 when six
  // characters are offered.
  const FieldSpec field{"T", 0, FieldKind::kText, 3};
  std::array<std::uint8_t, 5> record{};
  record.fill(0x77);
  gamedata::WriteText(record, field, "ABCDEF");
  EXPECT_EQ(record, (std::array<std::uint8_t, 5>{3, 'A', 'B', 'C', 0x77}));

  record[0] = 250;  // the game may leave any length byte; no read goes past the capacity
  EXPECT_EQ(gamedata::ReadText(record, field), "ABC");
}

TEST(TextCodecTest, KeepsCp437BytesAsTheyAre) {
  const FieldSpec field{"T", 0, FieldKind::kText, 4};
  std::array<std::uint8_t, 5> record{};
  // Two of these bytes are above 0x7F, and negative where char is signed; the third is a control
  // character. All must pass through unchanged in both directions.
  gamedata::WriteText(record, field, "\xFA\xB2\x01");
  EXPECT_EQ(record, (std::array<std::uint8_t, 5>{3, 0xFA, 0xB2, 0x01, 0}));
  EXPECT_EQ(gamedata::ReadText(record, field), "\xFA\xB2\x01");
}

TEST(FieldRunTest, AddressesElementsFromOneWithTheirStride) {
  // Element k lies at 1 + 2 * (k - 1), so the three values land in bytes 1, 3 and 5 and the bytes
  // between stay zero.
  const FieldSpec interleaved{"Pairs", 1, FieldKind::kU8, 0, 3, 2};
  // Without a stride the elements follow one another at their full width: each line takes 1 + 2
  // bytes, so the second starts at byte 3.
  const FieldSpec lines{"Lines", 0, FieldKind::kText, 2, 2};
  std::array<std::uint8_t, 7> record{};
  for (int k = 1; k <= 3; ++k) gamedata::WriteNumber(record, interleaved, 10 * k, k);
  EXPECT_EQ(record, (std::array<std::uint8_t, 7>{0, 10, 0, 20, 0, 30, 0}));

  record.fill(0);
  gamedata::WriteText(record, lines, "AB", 1);
  gamedata::WriteText(record, lines, "C", 2);
  EXPECT_EQ(record, (std::array<std::uint8_t, 7>{2, 'A', 'B', 1, 'C', 0, 0}));
  EXPECT_EQ(gamedata::ReadText(record, lines, 2), "C");
}

TEST(FieldGuardTest, RefusesElementsAndFieldsOutsideTheRecordWithoutTouchingIt) {
  std::array<std::uint8_t, 4> record{1, 2, 3, 4};
  const auto before = record;
  // Four elements are numbered 1 to 4, which makes 0 and 5 the nearest numbers out of range.
  const FieldSpec run{"Run", 0, FieldKind::kU8, 0, 4};
  EXPECT_THROW(gamedata::WriteNumber(record, run, 9, 0), std::out_of_range);
  EXPECT_THROW(gamedata::WriteNumber(record, run, 9, 5), std::out_of_range);
  EXPECT_THROW(gamedata::ReadNumber(record, FieldSpec{"Wide", 2, FieldKind::kS32}),
               std::out_of_range);
  // The guard looks at the whole field, not at the text: "x" would fit, but the length byte and
  // three characters from offset 1 need bytes 1 to 4 of a record that ends at 3.
  EXPECT_THROW(gamedata::WriteText(record, FieldSpec{"Long", 1, FieldKind::kText, 3}, "x"),
               std::out_of_range);
  // Asking for text from a number field is a different mistake and gives invalid_argument, even
  // though the field lies inside the record.
  EXPECT_THROW(gamedata::ReadText(record, run), std::invalid_argument);
  EXPECT_EQ(record, before);
}

TEST(FindFieldTest, FindsAFieldByItsName) {
  const FieldSpec layout[] = {{"Alpha", 0, FieldKind::kU8}, {"Beta", 1, FieldKind::kS16}};
  // The assertion stops the test on a null result, before the next line dereferences it.
  ASSERT_NE(gamedata::FindField(layout, "Beta"), nullptr);
  EXPECT_EQ(gamedata::FindField(layout, "Beta")->offset, 1);
  // The lookup is case-sensitive and answers an unknown name with null.
  EXPECT_EQ(gamedata::FindField(layout, "beta"), nullptr);
}

}  // namespace
