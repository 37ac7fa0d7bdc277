// tarnhist on a demo game: a player and a base owner changed in the editor and a map cell
// saved through the journal are listed by field name; a base change is undone, the undo
// undone, and an undo refused once the record has changed again.
#include "tarnhist/tarnhist.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "fileio/file_ops.h"
#include "fileio/program_journal.h"
#include "gamedata/base_record.h"
#include "gamedata/player_record.h"
#include "maps/map_level.h"
#include "tests/bases/base_fixture.h"
#include "tests/support/temp_dir.h"

namespace basetest {
namespace {

using gamedata::BaseRecord;
using gamedata::PlayerRecord;

class TarnhistTest : public BaseEditorTest {
 protected:
  // tarnhist run in the game directory; its output in `output`.
  int History(std::vector<std::string> params) {
    output.clear();
    testsupport::ScopedCurrentDir here(dir.Path());
    return tarnhist::RunTarnhist([this](std::string_view text) { output += text; }, params);
  }

  // A first-level cell of DROVALT.MAP changed and saved as the map editor saves it: the
  // whole map written through the journal in one save.
  void SaveMapCell() {
    testsupport::ScopedCurrentDir here(dir.Path());
    fileio::ProgramJournal journal;
    journal.Open("", "wardesk");
    std::vector<std::uint8_t> map = dir.ReadFile("DROVALT.MAP");
    map[maps::LevelOffset(2) + 100] ^= 1;
    fileio::SaveCommand save("Save level 2 of DROVALT.MAP");
    fileio::ReplaceFileAtomically("DROVALT.MAP", map);
    save.Commit();
  }

  std::string output;
};

TEST_F(TarnhistTest, ListsUndoesAndRefusesAsTheRecordsStand) {
  const int player = PlayerOutside();
  ASSERT_NE(player, 0);
  const std::string handle = Get(Player(player), PlayerRecord::kHandle);
  const int strength = Get(Player(player), PlayerRecord::kStrength);
  const int newStrength = strength == 40 ? 41 : 40;
  ASSERT_EQ(Run("P F1 \"" + std::to_string(player) + "\" Enter I \"" + std::to_string(newStrength) +
                "\" Enter F4 Esc Esc Esc"),
            0);
  const int base = NamedBases().front();
  const std::string oldOwner = Get(Base(base), BaseRecord::kOwnerName);
  const std::string newOwner = Get(Player(PlayerOutside(player)), PlayerRecord::kHandle);
  ASSERT_NE(oldOwner, newOwner);
  ASSERT_EQ(Run("B " + Load(base) + "B \"" + newOwner + "\" Enter F4 Esc Esc"), 0);
  const Bytes basesChanged = dir.ReadFile("BASES.TN");
  SaveMapCell();

  ASSERT_EQ(History({}), 0);
  const std::string playerLine = "USERFILE.TN record " + std::to_string(player) + " (" + handle + "): strength " +
                                 std::to_string(strength) + " \u2192 " + std::to_string(newStrength);
  const std::string baseLine = "BASES.TN record " + std::to_string(base) + ": owner " +
                               (oldOwner.empty() ? "(empty)" : oldOwner) + " \u2192 " + newOwner;
  const std::string mapLine = "DROVALT.MAP level 2: 1 cell";
  const std::size_t atPlayer = output.find(playerLine);
  const std::size_t atBase = output.find(baseLine);
  const std::size_t atMap = output.find(mapLine);
  ASSERT_NE(atPlayer, std::string::npos) << output;
  ASSERT_NE(atBase, std::string::npos) << output;
  ASSERT_NE(atMap, std::string::npos) << output;
  EXPECT_LT(atMap, atBase) << "newest first:\n" << output;
  EXPECT_LT(atBase, atPlayer) << "newest first:\n" << output;
  EXPECT_NE(output.find("Player [" + handle + "] modified and saved to disk"), std::string::npos) << output;

  // The base save's id is the number that starts its head line, the last one before it
  // that is not indented.
  std::size_t head = 0;
  for (std::size_t at = 0; at < atBase; at = output.find('\n', at) + 1) {
    if (output[at] != ' ') head = at;
  }
  const std::string baseId = output.substr(head, output.find(' ', head) - head);
  ASSERT_EQ(History({"show", baseId}), 0) << baseId << "\n" << output;
  EXPECT_NE(output.find(baseLine), std::string::npos) << output;
  EXPECT_NE(output.find("regions:"), std::string::npos) << output;

  ASSERT_EQ(History({"undo", baseId}), 0) << output;
  EXPECT_EQ(Get(Base(base), BaseRecord::kOwnerName), oldOwner);
  const std::string undoId = output.substr(output.rfind(' ') + 1, output.size() - output.rfind(' ') - 3);
  ASSERT_EQ(History({"undo", undoId}), 0) << output;
  EXPECT_EQ(dir.ReadFile("BASES.TN"), basesChanged);

  // The base changed again since: the first save's bytes are no longer on the disk.
  ASSERT_EQ(Run("B " + Load(base) + "B \"" + handle + "\" Enter F4 Esc Esc"), 0);
  const Bytes basesNow = dir.ReadFile("BASES.TN");
  EXPECT_EQ(History({"undo", baseId}), tarnhist::kRefused);
  EXPECT_EQ(output,
            "Save " + baseId + " cannot be undone: BASES.TN record " + std::to_string(base) + " has changed since.\n");
  EXPECT_EQ(dir.ReadFile("BASES.TN"), basesNow);

  ASSERT_EQ(History({"--json", "--since", "2000-01-01"}), 0);
  EXPECT_NE(output.find("\"text\": \"" + baseLine + "\""), std::string::npos) << output;
  ASSERT_EQ(History({"--since", "2999-01-01"}), 0);
  EXPECT_EQ(output, "");
}

// A handle in a command is CP437, and a host file name need not be UTF-8: the list shows
// the handle's characters and the JSON stays valid.
TEST_F(TarnhistTest, CommandsInCp437AndNamesThatAreNoUtf8) {
  {
    testsupport::ScopedCurrentDir here(dir.Path());
    fileio::ProgramJournal journal;
    journal.Open("", "wardesk");
    fileio::SaveCommand save(
        "Save player 9 (M\x8E"
        "DCHEN)");
    fileio::ReplaceFileAtomically("ODD\xFF.TXT", std::vector<std::uint8_t>{'x'});
    save.Commit();
  }
  ASSERT_EQ(History({}), 0);
  EXPECT_NE(output.find("Save player 9 (M\u00C4DCHEN)"), std::string::npos) << output;
  ASSERT_EQ(History({"--json"}), 0);
  EXPECT_NE(output.find("\"command\": \"Save player 9 (M\u00C4DCHEN)\""), std::string::npos) << output;
  EXPECT_NE(output.find("ODD\uFFFD.TXT"), std::string::npos) << output;
}

TEST_F(TarnhistTest, ADirectoryWithoutAJournalGetsNone) {
  ASSERT_EQ(History({}), 0);
  EXPECT_NE(output.find("No saves are recorded in"), std::string::npos) << output;
  EXPECT_FALSE(dir.Exists(fileio::kJournalFolder));
  EXPECT_EQ(History({"show", "1"}), 2);
  EXPECT_EQ(History({"--since", "yesterday"}), 1);
  EXPECT_FALSE(dir.Exists(fileio::kJournalFolder));
}

}  // namespace
}  // namespace basetest
