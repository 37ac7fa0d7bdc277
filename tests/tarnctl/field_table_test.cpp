// Every row of the editors' field tables is settable by its name, with the range and the
// rule of the row itself: the test takes each range from the table, so that a range has
// one home. Rows whose command works through a screen of its own are refused by name.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "gamedata/squadron_record.h"
#include "tarnctl/field_edit.h"
#include "tests/support/temp_dir.h"
#include "tools/tarnworld/demo_world.h"
#include "wardesk/bases/base_fields.h"
#include "wardesk/monsters/monster_fields.h"
#include "wardesk/players/player_fields.h"
#include "wardesk/wasteland/wasteland_fields.h"

namespace tarnctl {
namespace {

using testsupport::TempDir;

// The rows with logic of their own that a command line can give.
const std::set<std::string> kSettableCommands = {"players.handle",      "players.quote",        "players.accuracy",
                                                 "players.squadron",    "players.bravery",      "players.implants",
                                                 "players.influx_used", "monsters.description", "monsters.talk"};

// Each test gets a demo world of its own from the constructor, and Try opens that world anew for
// each value. CheckTable walks one field table and picks its checks by the kind of action a row
// holds. The game member is declared last but is built before the constructor's body runs, so its
// path is ready there.
class FieldTableTest : public ::testing::Test {
 protected:
  FieldTableTest() { worldgen::WriteDemoWorld(game.Path(), {}); }

  // The first record of the kind in use.
  int InUse(const RecordKind& kind, GameFiles& files) {
    for (int n = kind.first; n <= kind.last; ++n) {
      if (kind.InUse(files.Read(kind, n))) return n;
    }
    // ADD_FAILURE records the failure without returning; FAIL would not compile in a function that
    // returns an int. The first number is handed back so that the caller can carry on.
    ADD_FAILURE() << "no " << kind.name << " in use";
    return kind.first;
  }

  // One value set in a fresh copy of the files: the error, or "" with the record after it.
  std::string Try(const RecordKind& kind, const std::string& field, const Json& value, RecordBytes* after = nullptr) {
    // A new GameFiles for each call keeps one row's value from showing up in the next row's check.
    GameFiles files(game.Path() + "/");
    const int number = InUse(kind, files);
    const EditResult result = SetFields(kind, files, number, {{field, value}});
    // The record is read through the same object that took the edit, and also after a refusal, so
    // a caller has to look at the returned error before it compares these bytes.
    if (after != nullptr) *after = files.Read(kind, number);
    return result.errors.empty() ? "" : result.errors.front();
  }

  // Session is deduced from the second argument, so the table functions must return a std::span
  // itself: deduction does not convert a vector or an array to one.
  template <typename Session>
  void CheckTable(std::string_view kindName, std::span<const wardesk::FieldRow<Session>> table) {
    using Record = typename Session::Record;
    const RecordKind& kind = *FindKind(kindName);
    for (const wardesk::FieldRow<Session>& row : table) {
      const std::string name(row.name);
      SCOPED_TRACE(std::string(kindName) + "." + name);
      // A row without a named field ends the check of the whole table, because ASSERT returns from
      // CheckTable; the EXPECTs below let the remaining rows run.
      ASSERT_NE(kind.Field(name), nullptr) << "every editor field is named";
      // Tries both sides of a range: for 0..99 it gives -1 and 100, which must be refused with the
      // number in the message, then 99, which must be stored. wrap puts the number into the Json
      // shape the row takes, a bare number or an array.
      const auto checkEntry = [&](const wardesk::NumberEntry<Record>& entry, auto wrap) {
        EXPECT_NE(Try(kind, name, wrap(entry.low - 1)).find(std::to_string(entry.low - 1) + " is below"),
                  std::string::npos);
        EXPECT_NE(Try(kind, name, wrap(entry.high + 1)).find(std::to_string(entry.high + 1) + " is above"),
                  std::string::npos);
        RecordBytes after;
        const std::string error = Try(kind, name, wrap(entry.high), &after);
        if (!error.empty()) {
          // Only the row's own check (a base on another's square) may refuse a value in range.
          EXPECT_NE(row.refuse, nullptr) << error;
          // Leaves the lambda, not CheckTable: a refused value has no stored bytes to compare, and
          // the next row is still checked.
          return;
        }
        EXPECT_EQ(gamedata::ReadNumber(after.Of(entry.target), entry.field, entry.element), entry.high);
        if (entry.copyRule != wardesk::CopyRule::kNone) {
          EXPECT_EQ(gamedata::ReadNumber(after.Of(entry.target), entry.copy), entry.high) << "the copy";
        }
      };
      if (const auto* number = std::get_if<wardesk::NumberEntry<Record>>(&row.action)) {
        checkEntry(*number, [](std::int64_t v) { return Json(v); });
      } else if (const auto* text = std::get_if<wardesk::TextEntry<Record>>(&row.action)) {
        // With a limit of 20, a text of 21 characters must be refused for its length, while one of
        // 20 may fail only on the row's own check.
        const std::size_t most = static_cast<std::size_t>(text->ask.maxLength);
        EXPECT_NE(Try(kind, name, std::string(most + 1, 'X')).find("longer than"), std::string::npos);
        const std::string error = Try(kind, name, std::string(most, 'X'));
        if (row.refuse == nullptr) {
          EXPECT_EQ(error, "");
        }
        EXPECT_EQ(error.find("longer than"), std::string::npos);
      } else if (std::holds_alternative<wardesk::Toggle<Record>>(row.action)) {
        EXPECT_NE(Try(kind, name, 2).find("2 is above 1"), std::string::npos);
      } else if (const auto* cycle = std::get_if<wardesk::Cycle<Record>>(&row.action)) {
        // A cycle's values run from 0 to count - 1, so with a count of 3 the value 3 is refused
        // and 2 is taken.
        EXPECT_NE(Try(kind, name, cycle->count).find("is above"), std::string::npos);
        EXPECT_EQ(Try(kind, name, cycle->count - 1), "");
      } else if (const auto* series = std::get_if<wardesk::NumberSeries<Record>>(&row.action)) {
        for (std::size_t step = 0; step < series->count; ++step) {
          // Each number of the series is tried in turn while the others stay at their lowest
          // value, so that a refusal can come from the tried one. For step 1 of 2 the array is
          // [low of step 0, v].
          checkEntry(series->steps[step], [&](std::int64_t v) {
            Json values = Json::array();
            for (std::size_t k = 0; k < series->count; ++k)
              values.push_back(k == step ? Json(v) : Json(series->steps[k].low));
            return values;
          });
        }
      } else if (const auto* each = std::get_if<wardesk::EachElement<Record>>(&row.action)) {
        // The elements share one range, so the first stands for them all; the rest are filled with
        // the lowest value to give the array its full count.
        checkEntry(each->entry, [&](std::int64_t v) {
          Json values = Json::array();
          for (int k = 1; k <= each->entry.field.count; ++k) values.push_back(k == 1 ? Json(v) : Json(each->entry.low));
          return values;
        });
      } else if (const auto* fixed = std::get_if<wardesk::ReadOnly>(&row.action)) {
        EXPECT_EQ(Try(kind, name, 12345), name + ": is read-only: " + std::string(fixed->notice));
      } else if (!kSettableCommands.contains(std::string(kindName) + "." + name)) {
        // The value is one that no field would hold, yet the refusal must speak of the command and
        // not of the value.
        EXPECT_NE(Try(kind, name, "a value no field holds").find("is set in wardesk only"), std::string::npos);
      }
    }
  }

  TempDir game;
};

TEST_F(FieldTableTest, PlayerRowsTakeTheirRangesAndCopies) { CheckTable("players", wardesk::PlayerFieldTable()); }
TEST_F(FieldTableTest, MonsterRowsTakeTheirRanges) { CheckTable("monsters", wardesk::MonsterFieldTable()); }
TEST_F(FieldTableTest, BaseRowsTakeTheirRangesAndChecks) { CheckTable("bases", wardesk::BaseFieldTable()); }
TEST_F(FieldTableTest, WastelandRowsTakeTheirRanges) { CheckTable("settings", wardesk::WastelandFieldTable()); }

// The commands with logic of their own keep the editor's rules.
TEST_F(FieldTableTest, CommandsKeepTheEditorsRules) {
  const RecordKind& players = *FindKind("players");
  // The pair is hits, then attempts: 5 hits in 3 attempts breaks the rule between the two numbers.
  EXPECT_EQ(Try(players, "accuracy", Json::array({5, 3})),
            "accuracy: The number of hits can not exceed the number of attempts.");
  EXPECT_NE(Try(players, "bravery", Json::array({0, wardesk::kMostHitsOrFights + 1})).find("is above 30000"),
            std::string::npos);
  RecordBytes after;
  EXPECT_EQ(Try(players, "quote", "*", &after), "") << "\"*\" is the editor's none";
  EXPECT_EQ(gamedata::ReadText(after.record, gamedata::PlayerRecord::kQuote.spec), "");
  EXPECT_EQ(Try(players, "handle", ""), "handle: The alias name must be at least one character!");
  EXPECT_EQ(Try(*FindKind("monsters"), "name", ""), "name: The monster name must be longer than 0 characters.");
  EXPECT_EQ(Try(*FindKind("bases"), "owner", "NO SUCH PLAYER"), "owner: That name was not found in the player file.");
  EXPECT_NE(Try(players, "handle", "Zoë™"), "") << "a character the code page lacks";
  // The highest number to give is 10, although a squadron leader's stored byte is above 10; 11
  // must not get in as such a byte.
  EXPECT_NE(Try(players, "squadron", gamedata::kLastSquadron + 1).find("is above 10"), std::string::npos);
  EXPECT_EQ(Try(players, "handle", "Zoë"), "") << "CP437 has ë";
}

}  // namespace
}  // namespace tarnctl
