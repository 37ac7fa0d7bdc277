// Every editor's field table, walked row by row on a demo game: a number out of range is
// refused with its notice and moves no byte; a number in range lands in exactly the bytes
// that the row's name stands for. The names themselves are checked as the tools that
// name fields rely on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "common/name_tables.h"
#include "console/console.h"
#include "console/scripted_backend.h"
#include "gamedata/base_record.h"
#include "gamedata/record_io.h"
#include "gamedata/wasteland_files.h"
#include "tests/support/temp_dir.h"
#include "tools/tarnworld/demo_world.h"
#include "wardesk/bases/base_fields.h"
#include "wardesk/monsters/monster_fields.h"
#include "wardesk/players/player_fields.h"
#include "wardesk/wasteland/wasteland_fields.h"

namespace wardesk {
namespace {

using gamedata::Get;
using gamedata::Set;

// Holds a demo game on disk and a program context over it, without running the editor. The tests
// fill a session themselves and send single field commands to it.
class FieldTablesTest : public ::testing::Test {
 protected:
  FieldTablesTest() : con(backend), ctx(con, {}) {
    worldgen::WriteDemoWorld(dir.Path(), {});
    // No start-up code runs here to read the configuration, so the path that ReadAt and the
    // sessions use has to be set by hand.
    ctx.config.gamePath = worldgen::GameDirectoryEntry(dir.Path());
    ctx.ui.tallScreen = false;
  }

  template <typename Record>
  Record ReadAt(std::string_view fileName, std::size_t size, int n) const {
    const fileio::RecordFile file = gamedata::OpenGameFile(ctx.GamePath(), fileName, size);
    // The number becomes unsigned, so n must not be negative.
    return gamedata::ReadRecord<Record>(file, static_cast<std::uint32_t>(n));
  }

  // The loaded record's bytes, and the control record's behind them where the editor
  // keeps one.
  template <typename Session>
  static std::vector<std::uint8_t> AllBytes(const Session& session) {
    std::vector<std::uint8_t> bytes(session.record.bytes.begin(), session.record.bytes.end());
    // Only some sessions have a control record. The test is made at compile time, so for the
    // others this branch is dropped and the missing member is no error.
    if constexpr (requires { session.control.bytes; }) {
      bytes.insert(bytes.end(), session.control.bytes.begin(), session.control.bytes.end());
    }
    return bytes;
  }

  // The walk over every plain number row of `table`.
  template <typename Session>
  void WalkNumberRows(Session& session, std::span<const FieldRow<Session>> table) {
    using Record = typename Session::Record;
    // In the joined bytes, indexes below this size belong to the record and the rest to the
    // control record.
    const std::size_t recordSize = session.record.bytes.size();
    int walked = 0;
    for (const FieldRow<Session>& row : table) {
      const auto* entry = std::get_if<NumberEntry<Record>>(&row.action);
      // Rows of another kind, such as flips, series and read-only rows, have no single range to
      // try and are passed over.
      if (entry == nullptr) continue;
      ++walked;
      SCOPED_TRACE(std::string(row.name));
      const std::vector<std::uint8_t> before = AllBytes(session);

      // Cleared for each row, because the accepted entry of the row before has set it.
      ctx.ui.dataChanged = false;
      // One above the highest value, so a row for 1 to 99 is sent 100. The sum is made in 64 bits,
      // so it can't overflow even if the limit is the largest 32-bit number. The x after Enter
      // dismisses the notice.
      backend.AddKeys("\"" + std::to_string(static_cast<std::int64_t>(entry->high) + 1) + "\" Enter x");
      RunFieldCommand(session, row);
      EXPECT_NE(backend.RowText(24).find("Invalid entry for " + std::string(entry->label) + "!"), std::string::npos)
          << backend.RowText(24);
      con.ReadKey();  // the key that dismissed the notice
      EXPECT_EQ(AllBytes(session), before);
      EXPECT_FALSE(ctx.ui.dataChanged);

      // A view into the session's own bytes, not a copy, so reading through it after the next
      // command gives the newly stored number.
      std::span<std::uint8_t> target = EntryBytes(session, entry->target);
      const std::int32_t now = static_cast<std::int32_t>(gamedata::ReadNumber(target, entry->field, entry->element));
      // The entry must really change the number, or there would be no changed byte to check. A
      // field that holds its lowest value gets the highest, and all others get the lowest: in a
      // range of 1 to 99, a 1 becomes 99 and a 40 becomes 1.
      const std::int32_t value = now == entry->low ? entry->high : entry->low;
      backend.AddKeys("\"" + std::to_string(value) + "\" Enter");
      RunFieldCommand(session, row);
      EXPECT_EQ(gamedata::ReadNumber(target, entry->field, entry->element), value);
      EXPECT_TRUE(ctx.ui.dataChanged);
      const std::vector<std::uint8_t> after = AllBytes(session);
      for (std::size_t i = 0; i < after.size(); ++i) {
        // Bytes that kept their value are passed over: an entry may alter only part of a wider
        // number.
        if (after[i] == before[i]) continue;
        // Picks the record that the byte lies in. With a record of 100 bytes, index 103 would be
        // byte 3 of the control record.
        const bool control = i >= recordSize;
        const std::string_view owner =
            FieldNameAt(table, control ? i - recordSize : i, control ? EntryTarget::kControl : EntryTarget::kRecord);
        EXPECT_EQ(owner, row.name) << "byte " << i << " changed";
      }
      // The row is put back, so that the next row starts from the world as it was.
      std::copy(before.begin(), before.begin() + static_cast<std::ptrdiff_t>(recordSize), session.record.bytes.begin());
      if constexpr (requires { session.control.bytes; }) {
        std::copy(before.begin() + static_cast<std::ptrdiff_t>(recordSize), before.end(),
                  session.control.bytes.begin());
      }
    }
    // Keeps a table without a single plain number row from passing unnoticed.
    EXPECT_GT(walked, 0);
  }

  testsupport::TempDir dir;
  console::ScriptedBackend backend;
  console::Console con;
  // Last of the members, because it is built on con, which is built on backend.
  ProgramContext ctx;
};

// Names are lower case ASCII, unique within the table, and lead back to their row; every
// byte a row writes leads back to its name.
template <typename Session>
void CheckNames(std::span<const FieldRow<Session>> table) {
  std::set<std::string_view> seen;
  // Taken by reference, since the lookup by name below must return the address of this very row
  // and not of a copy.
  for (const FieldRow<Session>& row : table) {
    SCOPED_TRACE(std::string(row.name));
    EXPECT_FALSE(row.name.empty());
    EXPECT_TRUE(std::all_of(row.name.begin(), row.name.end(),
                            [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; }));
    // insert reports false when the name is already in the set.
    EXPECT_TRUE(seen.insert(row.name).second) << "named twice";
    EXPECT_EQ(FindFieldNamed(table, row.name), &row);
    for (const FieldBytes& bytes : BytesOfRow(row)) {
      // Element 0 stands for a field without elements, which starts at its own offset. Otherwise
      // the start of the numbered element is worked out: for a field at offset 1 with a step of 2,
      // element 2 starts at 3.
      const std::size_t first =
          bytes.element > 0 ? gamedata::ElementOffset(bytes.field, bytes.element) : bytes.field.offset;
      EXPECT_EQ(FieldNameAt(table, first, bytes.target), row.name);
    }
  }
  EXPECT_EQ(FindFieldNamed(table, "no_such_field"), nullptr);
}

TEST_F(FieldTablesTest, NamesAreStableKeysOfEachRecordKind) {
  CheckNames(PlayerFieldTable());
  CheckNames(MonsterFieldTable());
  CheckNames(BaseFieldTable());
  CheckNames(WastelandFieldTable());
  // A few names that tools will use, and where they point.
  EXPECT_EQ(FieldNameAt(PlayerFieldTable(), gamedata::PlayerRecord::kCrystals.spec.offset), "crystals");
  EXPECT_EQ(FieldNameAt(MonsterFieldTable(), gamedata::MonsterRecord::kStrength.spec.offset), "strength");
  // A byte inside the name, not its first one, must lead to the owner row as well.
  EXPECT_EQ(FieldNameAt(BaseFieldTable(), gamedata::BaseRecord::kOwnerName.spec.offset + 3), "owner");
  EXPECT_EQ(FieldNameAt(BaseFieldTable(), gamedata::BaseRecord::kBaseX.spec.offset), "x");
  EXPECT_EQ(FieldNameAt(WastelandFieldTable(), gamedata::ControlRecord::kPrisonMap.spec.offset, EntryTarget::kControl),
            "prison_map");
  // The same offset without a target is counted in the wasteland record, where another field lies.
  EXPECT_EQ(FieldNameAt(WastelandFieldTable(), gamedata::ControlRecord::kPrisonMap.spec.offset), "cyclone1");
  const auto* strength = FindFieldNamed(PlayerFieldTable(), "strength");
  ASSERT_NE(strength, nullptr);
  // std::get throws if the row is not a plain number entry, so this also checks the kind of the
  // row.
  const auto& entry = std::get<NumberEntry<gamedata::PlayerRecord>>(strength->action);
  EXPECT_EQ(entry.low, 1);
  EXPECT_EQ(entry.high, 99);
  EXPECT_EQ(entry.copyRule, CopyRule::kWhenChanged);
}

TEST_F(FieldTablesTest, PlayerRowsRefuseOutOfRangeAndLandInTheirBytes) {
  PlayerSession session(ctx);
  session.record = ReadAt<gamedata::PlayerRecord>(common::kUserFileName, gamedata::kPlayerRecordSize, 1);
  WalkNumberRows(session, PlayerFieldTable());
}

TEST_F(FieldTablesTest, MonsterRowsRefuseOutOfRangeAndLandInTheirBytes) {
  MonsterSession session(ctx);
  session.record = ReadAt<gamedata::MonsterRecord>(common::kMonstersFileName, gamedata::kMonsterRecordSize, 12);
  // Set along with the record, so that the session's number matches the monster it holds.
  session.number = 12;
  WalkNumberRows(session, MonsterFieldTable());
}

TEST_F(FieldTablesTest, WastelandRowsRefuseOutOfRangeAndLandInTheirBytes) {
  WastelandSession session(ctx);
  // 0 means that both records were loaded. The walk must not go on without them, so any other
  // result stops the test.
  ASSERT_EQ(gamedata::TryLoadWastelandFiles(ctx.GamePath(), session.record, session.control), 0);
  WalkNumberRows(session, WastelandFieldTable());
}

// Adds a session with the base file open, because the rows for coordinates compare the loaded base
// with the others in the file.
class BaseFieldTableTest : public FieldTablesTest {
 protected:
  BaseFieldTableTest() : session(ctx) {
    // Comes before the loop, which reads the bases through the session.
    session.file = gamedata::OpenGameFile(ctx.GamePath(), common::kBasesFileName, gamedata::kBaseRecordSize);
    for (int n = gamedata::kFirstBase; n <= session.LastBaseInFile(); ++n) {
      // Collects the numbers of the records that hold a base, so the tests need not know which
      // ones the demo game uses.
      if (gamedata::BaseExists(*session.ReadBase(n))) named.push_back(n);
    }
    // at throws if the game has no base, where an index into the empty list would be undefined.
    Load(named.at(0));
  }
  void Load(int n) {
    session.record = *session.ReadBase(n);
    // Changed together with the record: a number left over from another base would no longer say
    // which base in the file is the loaded one.
    session.number = n;
  }
  void Key(char key, const std::string& keys) {
    backend.AddKeys(keys);
    RunFieldCommand(session, *FindFieldRow(BaseFieldTable(), static_cast<std::uint8_t>(key)));
  }

  BaseSession session;
  std::vector<int> named;
};

TEST_F(BaseFieldTableTest, RowsRefuseOutOfRangeAndLandInTheirBytes) { WalkNumberRows(session, BaseFieldTable()); }

TEST_F(BaseFieldTableTest, ACoordinateOnAnotherBaseIsRefusedButTheBaseOwnIsNot) {
  using B = gamedata::BaseRecord;
  // The second base supplies the occupied square, so the test can't go on without it.
  ASSERT_GE(named.size(), 2u);
  const B other = *session.ReadBase(named[1]);
  const B own = session.record;

  // The base's own square again: it stands there already, so nothing refuses it.
  Key('D', "\"" + std::to_string(Get(own, B::kBaseX)) + "\" Enter");
  EXPECT_EQ(backend.RowText(24).find("There is already a base"), std::string::npos) << backend.RowText(24);
  EXPECT_EQ(session.record.bytes, own.bytes);

  // Onto the other base's square, one coordinate at a time: the last one is refused.
  Set(session.record, B::kBaseY, Get(other, B::kBaseY));
  Set(session.record, B::kBaseMapLevel, Get(other, B::kBaseMapLevel));
  // Taken after the other base's Y and map level are in place, because the refused X must bring
  // back this state and not the base as it was loaded.
  const B placed = session.record;
  Key('D', "\"" + std::to_string(Get(other, B::kBaseX)) + "\" Enter x");
  EXPECT_NE(backend.RowText(24).find("There is already a base at that location!"), std::string::npos);
  // Takes the x that dismissed the notice out of the queue.
  con.ReadKey();
  EXPECT_EQ(session.record.bytes, placed.bytes);
}

TEST_F(BaseFieldTableTest, AnOwnerWhoIsNoPlayerIsRefused) {
  using B = gamedata::BaseRecord;
  const B own = session.record;
  // The name can be typed in full; it is refused because the player file has no such player. The
  // comparison below then shows that no part of it stayed in the record.
  Key('B', "\"NOBODY AT ALL\" Enter x");
  EXPECT_NE(backend.RowText(24).find("That name was not found in the player file."), std::string::npos);
  con.ReadKey();
  EXPECT_EQ(session.record.bytes, own.bytes);
}

}  // namespace
}  // namespace wardesk
