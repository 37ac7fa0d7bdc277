// Every record type against the game's byte layout: each field read from hand-built
// bytes at its offset, each field written into a record of foreign bytes changing
// exactly its own bytes, and whole records read from a file and written back unchanged.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "fileio/record_file.h"
#include "gamedata/bank_account.h"
#include "gamedata/base_record.h"
#include "gamedata/control_record.h"
#include "gamedata/monster_file.h"
#include "gamedata/monster_record.h"
#include "gamedata/player_record.h"
#include "gamedata/prison_record.h"
#include "gamedata/record_io.h"
#include "gamedata/ship_record.h"
#include "gamedata/squadron_record.h"
#include "tests/gamedata/record_fixtures.h"
#include "tests/support/temp_dir.h"

namespace {

using gamedata::FieldKind;
using gamedata::FieldSpec;
// The tables below use only these four kinds. Width and NumberFor count on that: their default
// branch stands for a one-byte unsigned number, so a table with another kind needs a case of its
// own in both.
constexpr FieldKind U8 = FieldKind::kU8;
constexpr FieldKind S16 = FieldKind::kS16;
constexpr FieldKind S32 = FieldKind::kS32;
constexpr FieldKind Text = FieldKind::kText;

// One row of a record's layout as the game defines it.
struct Expected {
  // The name is the key by which CheckLayout finds the matching field, so it must be spelled
  // exactly as in the layout.
  std::string_view name;
  std::size_t offset;
  FieldKind kind;
  int capacity = 0;  // texts
  int count = 1;
  int stride = 0;  // 0: elements follow one another
};

// The bytes one element takes. A text needs its capacity plus one for the length byte, so Handle
// with capacity 20 fills bytes 0 to 20 and the next field starts at 21.
std::size_t Width(const Expected& e) {
  switch (e.kind) {
    case FieldKind::kS16:
      return 2;
    case FieldKind::kS32:
      return 4;
    case FieldKind::kText:
      return static_cast<std::size_t>(e.capacity) + 1;
    default:
      return 1;
  }
}

// A distinct value for element k of row i, negative for the signed kinds so that the
// sign is seen; a text shorter than its capacity so that its padding is seen.
std::int64_t NumberFor(const Expected& e, int i, int k) {
  // For HitPoints, row 29 of the player table, this gives -(1000 + 37 * 29 + 1) = -2074. One-byte
  // values lie between 128 and 254, so their top bit is set and a signed read would show.
  switch (e.kind) {
    case FieldKind::kS16:
      return -(1000 + 37 * i + k);
    case FieldKind::kS32:
      return -(1000000 + 7919 * i + k);
    default:
      return 0x80 + (3 * i + k) % 0x7F;
  }
}

std::string TextFor(const Expected& e, int i, int k) {
  // The length runs from 1 to the full capacity and is never zero. Row 0, element 1 with capacity
  // 20 gives length 2 and the text "BC". The capacity must not be zero here, as it is the divisor.
  const int length = 1 + (i + k) % e.capacity;
  std::string text;
  for (int c = 0; c < length; ++c) text += static_cast<char>('A' + (i + c + k) % 26);
  return text;
}

// The record as the game would hold it: every field's value at its offset, written
// here byte by byte; every other byte, and each text's padding, 0xA5.
template <std::size_t N>
std::array<std::uint8_t, N> HandBuilt(const std::vector<Expected>& rows) {
  // The bytes are laid down without the codec under test, so a mistake in the codec cannot cancel
  // itself out. The use of at() makes a row that reaches past the record throw instead of writing
  // outside the array.
  std::array<std::uint8_t, N> bytes{};
  bytes.fill(0xA5);
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    const Expected& e = rows[static_cast<std::size_t>(i)];
    for (int k = 1; k <= e.count; ++k) {
      // Elements count from 1. InfluxUsed has stride 2, so its element 11 is at 193 + 10 * 2 =
      // 213, between the InfluxDosage bytes 212 and 214.
      const std::size_t at =
          e.offset + static_cast<std::size_t>(k - 1) * (e.stride ? e.stride : Width(e));
      if (e.kind == Text) {
        const std::string text = TextFor(e, i, k);
        bytes.at(at) = static_cast<std::uint8_t>(text.size());
        for (std::size_t c = 0; c < text.size(); ++c) bytes.at(at + 1 + c) = static_cast<std::uint8_t>(text[c]);
      } else {
        // The unsigned conversion yields the two's complement bits, which are then taken low byte
        // first: -2074 ends in 0xF7E6, so 0xE6 is stored before 0xF7.
        const auto raw = static_cast<std::uint64_t>(NumberFor(e, i, k));
        for (std::size_t b = 0; b < Width(e); ++b) bytes.at(at + b) = static_cast<std::uint8_t>(raw >> (8 * b));
      }
    }
  }
  return bytes;
}

// Checks a layout in both directions. Every value is read from the hand-built record through the
// layout's field and also written into a second record, which must equal the hand-built one at the
// end. Offsets and strides are not compared directly; a wrong one shows as a wrong value or a
// wrong byte.
template <typename Record, std::size_t M>
void CheckLayout(const FieldSpec (&layout)[M], const std::vector<Expected>& rows) {
  constexpr std::size_t kSize = sizeof(Record{}.bytes);
  const auto built = HandBuilt<kSize>(rows);
  // Each row is looked up by name below, which finds missing fields; comparing the counts finds
  // fields the table does not have.
  EXPECT_EQ(M, rows.size()) << "the layout names exactly the game's fields";

  Record written;
  // The filler must be the one HandBuilt uses, or the bytes between fields and the text padding
  // would differ in the final comparison.
  written.bytes.fill(0xA5);
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    const Expected& e = rows[static_cast<std::size_t>(i)];
    const FieldSpec* field = gamedata::FindField(layout, e.name);
    // This returns from CheckLayout at once, so the remaining rows go unchecked but a null field
    // is never dereferenced.
    ASSERT_NE(field, nullptr) << e.name;
    EXPECT_EQ(field->kind, e.kind) << e.name;
    EXPECT_EQ(field->count, e.count) << e.name;
    if (e.kind == Text) {
      EXPECT_EQ(field->capacity, e.capacity) << e.name;
    }
    for (int k = 1; k <= e.count; ++k) {
      if (e.kind == Text) {
        EXPECT_EQ(gamedata::ReadText(built, *field, k), TextFor(e, i, k)) << e.name << " " << k;
        gamedata::WriteText(written.bytes, *field, TextFor(e, i, k), k);
      } else {
        EXPECT_EQ(gamedata::ReadNumber(built, *field, k), NumberFor(e, i, k)) << e.name << " " << k;
        gamedata::WriteNumber(written.bytes, *field, NumberFor(e, i, k), k);
      }
    }
  }
  // Going byte by byte names the position of each difference. It also covers bytes that belong to
  // no field, which must still hold the filler.
  for (std::size_t b = 0; b < kSize; ++b) {
    EXPECT_EQ(written.bytes[b], built[b]) << "byte " << b;
  }
}

// The rows cover all 300 bytes without a gap. InfluxUsed and InfluxDosage share bytes 193 to 214
// as eleven pairs, which is why both have stride 2.
TEST(RecordLayoutTest, PlayerRecord) {
  CheckLayout<gamedata::PlayerRecord>(
      gamedata::kPlayerLayout,
      {{"Handle", 0, Text, 20},          {"RealName", 21, Text, 30},
       {"Password", 52, Text, 10},       {"ExpertMenus", 63, U8},
       {"StationaryScanner", 64, U8},    {"ActionCombat", 65, U8},
       {"Female", 66, U8},               {"TextDelay", 67, S16},
       {"Reserved69", 69, U8},           {"PlaysToday", 70, U8},
       {"LastDay", 71, S16},             {"LastHour", 73, S16},
       {"LastMinute", 75, S16},          {"Crystals", 77, S32},
       {"Experience", 81, S32},          {"Level", 85, U8},
       {"LevelCopy", 86, U8},            {"Victories", 87, S16},
       {"TotalFights", 89, S16},         {"Kills", 91, S16},
       {"Training", 93, Text, 20},       {"MapLevel", 114, U8},
       {"XCoord", 115, U8},              {"YCoord", 116, U8},
       {"Location", 117, U8},            {"StrengthCopy", 118, U8},
       {"Strength", 119, U8},            {"DexterityCopy", 120, U8},
       {"Dexterity", 121, U8},           {"HitPoints", 122, S16},
       {"MaxHitPoints", 124, S16},       {"Hits", 126, S16},
       {"Swings", 128, S16},             {"Radiation", 130, U8},
       {"Disease", 131, U8},             {"Weapon1", 132, S16},
       {"Weapon1Ammunition", 134, S16},  {"Weapon1Rounds", 136, S16},
       {"Weapon2", 138, S16},            {"Weapon2Ammunition", 140, S16},
       {"Weapon2Rounds", 142, S16},      {"Armour", 144, S16},
       {"ArmourHits", 146, S16},         {"Suit", 148, U8},
       {"Equipment", 149, U8, 0, 12},    {"Applications", 161, U8, 0, 12},
       {"LandMoves", 173, U8},           {"GamesPlayed", 174, U8},
       {"Squadron", 175, U8},            {"Savings", 176, S32},
       {"Loans", 180, S32},              {"Vaccines", 184, U8, 0, 9},
       {"InfluxUsed", 193, U8, 0, 11, 2}, {"InfluxDosage", 194, U8, 0, 11, 2},
       {"Reserved215", 215, U8, 0, 2},   {"Quote", 217, Text, 80},
       {"TrikorderImplant", 298, U8},    {"GalacticomImplant", 299, U8}});
}

// The record has a single named field and no layout table, so a one-element array is made from its
// spec to suit CheckLayout. The other 299 bytes must be left alone.
TEST(RecordLayoutTest, UserFileControlRecordHoldsOnlyTheTournamentFlag) {
  const FieldSpec layout[] = {gamedata::UserControlRecord::kTournamentFlag.spec};
  CheckLayout<gamedata::UserControlRecord>(layout, {{"TournamentFlag", 193, U8}});
}

TEST(RecordLayoutTest, BankAccount) {
  CheckLayout<gamedata::BankAccount>(
      gamedata::kBankLayout,
      {{"AccountName", 0, Text, 20}, {"LoanAmount", 21, S32}, {"GoodCredit", 25, U8},
       {"BadCredit", 26, U8}, {"Reserved27", 27, U8, 0, 5}, {"FinesDue", 32, S32},
       {"DaysLeft", 36, S16}, {"AccountFlag", 38, U8}});
}

// The access code takes 11 bytes from 42 and so ends at byte 52. Bytes 53 to 56 of the 57 have no
// field and must keep the filler.
TEST(RecordLayoutTest, SquadronRecordLeavesItsLastFourBytes) {
  CheckLayout<gamedata::SquadronRecord>(
      gamedata::kSquadronLayout,
      {{"SquadronName", 0, Text, 20}, {"LeaderName", 21, Text, 20}, {"AccessCode", 42, Text, 10}});
}

TEST(RecordLayoutTest, PrisonRecordLeavesByte21) {
  CheckLayout<gamedata::PrisonRecord>(
      gamedata::kPrisonLayout, {{"PrisonerName", 0, Text, 20}, {"CellValue", 22, S16}});
}

TEST(RecordLayoutTest, BaseRecord) {
  CheckLayout<gamedata::BaseRecord>(
      gamedata::kBaseLayout,
      {{"BaseName", 0, Text, 20}, {"BaseX", 21, U8}, {"BaseY", 22, U8},
       {"BaseMapLevel", 23, U8}, {"Shield", 24, S16}, {"DefensiveGun", 26, U8},
       {"Structure", 27, S16}, {"BaseAccessCode", 29, Text, 2}, {"OwnerName", 32, Text, 20},
       {"TelepodActive", 53, U8}, {"BaseSquadron", 54, U8}});
}

// The two text blocks fix each other's position: four lines of 71 bytes from 63 end where Talk
// starts, at 347, and four more end at 631, the size of the record.
TEST(RecordLayoutTest, MonsterRecordLeavesByte58) {
  CheckLayout<gamedata::MonsterRecord>(
      gamedata::kMonsterLayout,
      {{"Name", 0, Text, 20},        {"Sex", 21, U8},
       {"Strength", 22, U8},         {"Dexterity", 23, U8},
       {"HitPoints", 24, S16},       {"MaxHitPoints", 26, S16},
       {"Weapon1", 28, S16},         {"Weapon1Ammunition", 30, S16},
       {"Weapon1Rounds", 32, S16},   {"Weapon2", 34, S16},
       {"Weapon2Ammunition", 36, S16}, {"Weapon2Rounds", 38, S16},
       {"Armour", 40, S16},          {"ArmourHits", 42, S16},
       {"Suit", 44, U8},             {"Equipment", 45, U8, 0, 12},
       {"Level", 57, U8},            {"Form", 59, U8},
       {"Bravery", 60, U8},          {"Radiation", 61, U8},
       {"Disease", 62, U8},          {"Description", 63, Text, 70, 4},
       {"Talk", 347, Text, 70, 4}});
}

TEST(RecordLayoutTest, MonsterHeaderRecordHoldsOnlyTheLevelCounts) {
  const FieldSpec layout[] = {gamedata::MonsterHeaderRecord::kLevelCounts.spec};
  CheckLayout<gamedata::MonsterHeaderRecord>(layout, {{"LevelCounts", 45, U8, 0, 6}});
}

// The four places are stored as triples of x, y and level, so the three fields start one byte
// apart and each has stride 3: PlaceX is at 0, 3, 6 and 9.
TEST(RecordLayoutTest, ShipRecordLeavesBytes12To21And23) {
  CheckLayout<gamedata::ShipRecord>(
      gamedata::kShipLayout,
      {{"PlaceX", 0, U8, 0, 4, 3}, {"PlaceY", 1, U8, 0, 4, 3}, {"PlaceLevel", 2, U8, 0, 4, 3},
       {"PrisonHounds", 22, U8}, {"PrisonGate", 24, U8}, {"MaintenanceDate", 25, U8},
       {"DaysSinceReset", 26, S16}, {"LaunchCode", 28, U8, 0, 5}});
}

// Five 16-bit numbers from byte 11 end at byte 20. The remaining 22 bytes have no field, and a
// write must not touch them.
TEST(RecordLayoutTest, ControlRecordLeavesBytes21To42) {
  CheckLayout<gamedata::ControlRecord>(
      gamedata::kControlLayout,
      {{"TarnholdItem", 0, U8}, {"PrisonMap", 1, U8}, {"CellKeys", 2, U8, 0, 9},
       {"OracleMonsters", 11, S16, 0, 5}});
}

// CheckLayout takes its size from the record type itself, so it would not notice surplus bytes at
// the end of a record. The sizes are therefore stated as plain numbers here.
TEST(RecordLayoutTest, RecordSizesAreTheGames) {
  EXPECT_EQ(sizeof(gamedata::PlayerRecord{}.bytes), 300u);
  EXPECT_EQ(sizeof(gamedata::UserControlRecord{}.bytes), 300u);
  EXPECT_EQ(sizeof(gamedata::BankAccount{}.bytes), 39u);
  EXPECT_EQ(sizeof(gamedata::SquadronRecord{}.bytes), 57u);
  EXPECT_EQ(sizeof(gamedata::PrisonRecord{}.bytes), 24u);
  EXPECT_EQ(sizeof(gamedata::BaseRecord{}.bytes), 55u);
  EXPECT_EQ(sizeof(gamedata::MonsterRecord{}.bytes), 631u);
  EXPECT_EQ(sizeof(gamedata::MonsterHeaderRecord{}.bytes), 631u);
  EXPECT_EQ(sizeof(gamedata::ShipRecord{}.bytes), 33u);
  EXPECT_EQ(sizeof(gamedata::ControlRecord{}.bytes), 43u);
}

TEST(RecordLayoutTest, NamedFieldsCarryTheirValueTypes) {
  gamedata::PlayerRecord player;
  // -10 is 0xFFF6 in 16 bits, so byte 122 holds 0xF6 and byte 123 holds 0xFF.
  gamedata::Set(player, gamedata::PlayerRecord::kHitPoints, -10);
  gamedata::Set(player, gamedata::PlayerRecord::kCrystals, 2000000);
  gamedata::Set(player, gamedata::PlayerRecord::kStrength, 99);
  const std::int16_t hitPoints = gamedata::Get(player, gamedata::PlayerRecord::kHitPoints);
  EXPECT_EQ(hitPoints, -10);
  EXPECT_EQ(gamedata::Get(player, gamedata::PlayerRecord::kCrystals), 2000000);
  EXPECT_EQ(player.bytes[122], 0xF6);
  EXPECT_EQ(player.bytes[123], 0xFF);
  EXPECT_EQ(player.bytes[119], 99);
}

// Whole records read from a file and written back leave the file byte for byte as it
// was: length bytes beyond a capacity, padding and reserved bytes included.
template <typename Record>
void CheckRoundTrip(std::uint32_t seed) {
  // The size comes from the type and is also the record length the file is opened with, so the
  // four records fill the file exactly.
  const std::size_t size = sizeof(Record{}.bytes);
  // The generator's sequence is fixed by its seed, so a failing image is the same on every run.
  std::mt19937 random(seed);
  std::vector<std::uint8_t> image(size * 4);
  // Random bytes often put a length above the capacity, for instance 200 in front of a
  // 20-character name. A record that was cut to valid texts on the way through would change such a
  // byte.
  for (auto& byte : image) byte = static_cast<std::uint8_t>(random());
  testsupport::TempDir dir;
  dir.WriteFile("RECORDS.TN", image);

  auto file = gamedata::OpenGameFile(recordtest::GamePath(dir), "RECORDS.TN", size);
  for (std::uint32_t n = 0; n < 4; ++n) {
    // Each record goes back to the number it was read from, with no field set in between, so any
    // difference comes from reading or writing.
    gamedata::WriteRecord(file, n, gamedata::ReadRecord<Record>(file, n));
  }
  // The file is closed before the directory helper reads it by name, so the comparison is made
  // after all writing has ended.
  file.Close();
  EXPECT_EQ(dir.ReadFile("RECORDS.TN"), image) << "record size " << size;
}

// A new record type needs its own line here. The seeds differ only to give each type different
// bytes; their values carry no meaning.
TEST(RecordRoundTripTest, EveryRecordTypeWritesBackTheBytesItRead) {
  CheckRoundTrip<gamedata::PlayerRecord>(1);
  CheckRoundTrip<gamedata::UserControlRecord>(2);
  CheckRoundTrip<gamedata::BankAccount>(3);
  CheckRoundTrip<gamedata::SquadronRecord>(4);
  CheckRoundTrip<gamedata::PrisonRecord>(5);
  CheckRoundTrip<gamedata::BaseRecord>(6);
  CheckRoundTrip<gamedata::MonsterRecord>(7);
  CheckRoundTrip<gamedata::MonsterHeaderRecord>(8);
  CheckRoundTrip<gamedata::ShipRecord>(9);
  CheckRoundTrip<gamedata::ControlRecord>(10);
}

}  // namespace
