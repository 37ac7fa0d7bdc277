// Setting fields and importing documents on a demo world: the old -> new lines, one
// journal transaction with the editor's news line, refusals that write nothing, a rename
// that reaches the companion files, and a document made the way a jq filter makes one.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "fileio/journal.h"
#include "fileio/journal_format.h"
#include "gamedata/bank_account.h"
#include "gamedata/news_log.h"
#include "gamedata/player_record.h"
#include "gamedata/squadron_record.h"
#include "history/change_lines.h"
#include "maps/map_level.h"
#include "tarnctl/field_values.h"
#include "tests/support/directory_snapshot.h"
#include "tests/support/temp_dir.h"
#include "tests/tarnctl/tarnctl_run.h"
#include "tools/tarnworld/demo_world.h"

namespace tarnctl {
namespace {

using gamedata::PlayerRecord;
using testing::RunTool;
using testsupport::TempDir;

// Each test starts from a fresh demo world and runs the tool on it through Tool. Results are then
// mostly read from the files' own bytes, so that a mistake in the tool's listing cannot hide a
// mistake in what it wrote.
class SetImportTest : public ::testing::Test {
 protected:
  SetImportTest() { worldgen::WriteDemoWorld(game.Path(), {}); }

  // Puts the game directory in front of the arguments, so tests name just the command; input is
  // what the tool reads as standard input, as "import -" does.
  testing::Run Tool(std::vector<std::string> args, const std::string& input = {}) {
    args.insert(args.begin(), {"-C", game.Path()});
    return RunTool(args, input);
  }
  // Runs the tool anew on each call, so the result shows the files as they are now. Tests that
  // need the values from before a change have to keep an earlier result.
  Json Players() { return Json::parse(Tool({"list", "players", "--format", "json"}).out)["players"]; }
  // Records lie one after another from number 0, so record n starts at n times the record size:
  // with 300 bytes, record 2 starts at byte 600. The number must be one the file holds, since
  // subspan does not check it.
  std::int64_t PlayerNumber(int record, const gamedata::FieldSpec& field) {
    const std::vector<std::uint8_t> bytes = game.ReadFile("USERFILE.TN");
    return gamedata::ReadNumber(std::span(bytes).subspan(static_cast<std::size_t>(record) * gamedata::kPlayerRecordSize,
                                                         gamedata::kPlayerRecordSize),
                                field);
  }
  // Walks the files present now and names those that are new or whose bytes differ from the
  // snapshot. An empty result is how a test shows that a refused command wrote nothing.
  std::vector<std::string> DifferingFiles(const testsupport::DirectorySnapshot& before) {
    std::vector<std::string> names;
    for (const auto& [name, image] : testsupport::TakeSnapshot(game.Path())) {
      if (!before.contains(name) || before.at(name).bytes != image.bytes) names.push_back(name);
    }
    return names;
  }

  TempDir game;
};

TEST_F(SetImportTest, SetWritesOneTransactionWithTheNewsLineAndUndoes) {
  // The list's index is not the record number, so the number is taken from the entry's own
  // "record" field.
  const Json player = Players()[0];
  const int number = player["record"].get<int>();
  const std::string handle = player["handle"].get<std::string>();
  const std::vector<std::uint8_t> playersBefore = game.ReadFile("USERFILE.TN");
  const std::size_t newsBefore = game.ReadFile("FRONTIER.TN").size();

  const testing::Run run = Tool({"set", "players", handle, "crystals=500", "strength=50"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string prefix = "players " + std::to_string(number) + " ";
  EXPECT_EQ(run.out, prefix + "crystals: " + std::to_string(player["crystals"].get<int>()) + " \u2192 500\n" + prefix +
                         "strength: " + std::to_string(player["strength"].get<int>()) +
                         " \u2192 50\nwritten as change 1\n");
  EXPECT_EQ(PlayerNumber(number, PlayerRecord::kCrystals.spec), 500);
  EXPECT_EQ(PlayerNumber(number, PlayerRecord::kStrengthCopy.spec), 50) << "strength goes into its copy";

  const std::vector<std::uint8_t> news = game.ReadFile("FRONTIER.TN");
  // The save must add exactly one news record, and it must be the last one: the line is read from
  // the final kNewsRecordSize bytes of the file.
  ASSERT_EQ(news.size(), newsBefore + gamedata::kNewsRecordSize);
  gamedata::NewsRecord line;
  std::copy(news.end() - gamedata::kNewsRecordSize, news.end(), line.bytes.begin());
  EXPECT_EQ(line.Text(), gamedata::NewsLineText('N', "Player [" + handle + "] modified and saved to disk"));

  // The journal is opened under another program name than the tool's: what the tool saved must be
  // there for a different opener to list and undo.
  std::unique_ptr<fileio::Journal> journal = fileio::Journal::Open(game.Path(), "tarnctl-test");
  ASSERT_EQ(journal->History().size(), 1u);
  // The history names the fields the set changed, each once: the record is journaled whole.
  std::string described;
  for (const history::ChangeLine& change : history::DescribeChanges(journal->History()[0].record)) {
    // The transaction also holds the news line, so the description is narrowed to the player file.
    if (change.file == "USERFILE.TN") described += change.Text() + "\n";
  }
  // The fields come in another order than on the command line, strength before crystals, though
  // the tool's own output above follows the arguments.
  EXPECT_EQ(described, "USERFILE.TN record " + std::to_string(number) + " (" + handle + "): strength " +
                           std::to_string(player["strength"].get<int>()) + " \u2192 50, crystals " +
                           std::to_string(player["crystals"].get<int>()) + " \u2192 500\n");
  std::string message;
  // TryUndo gives 0 on success. Undoing change 1 must take back both files of the transaction: the
  // player bytes return and the news file shrinks to its old size.
  ASSERT_EQ(journal->TryUndo(1, message), 0) << message;
  EXPECT_EQ(game.ReadFile("USERFILE.TN"), playersBefore);
  EXPECT_EQ(game.ReadFile("FRONTIER.TN").size(), newsBefore);
}

// A save left unfinished (its entry without the completion mark) is rolled back before
// anything is read, and the line that says so goes to standard error.
TEST_F(SetImportTest, AnUnfinishedSaveIsRolledBackAtStartUp) {
  const std::vector<std::uint8_t> before = game.ReadFile("USERFILE.TN");
  // A real save is made first, so that the player file already holds 777 and the rollback has
  // something to take back.
  ASSERT_EQ(Tool({"set", "players", std::to_string(Players()[0]["record"].get<int>()), "crystals=777"}).exitCode, 0);
  const std::string folder = std::string(fileio::kJournalFolder) + "/";
  const std::vector<std::uint8_t> entry = game.ReadFile(folder + "00000001.JNL");
  std::filesystem::remove(game.File(folder + "00000001.JNL"));
  // The finished entry is turned into an unfinished one: its numbered file is removed and its
  // bytes are put back as CURRENT, less the completion mark at the end.
  game.WriteFile(folder + "CURRENT",
                 std::vector<std::uint8_t>(entry.begin(), entry.end() - fileio::journal::kMarkSize));
  // A list command is enough to set off the rollback, which shows that it belongs to start-up and
  // not to saving.
  const testing::Run run = Tool({"list", "players", "--format", "csv"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.err.find("tarnctl: Rolled back the unfinished save 1 of tarnctl"), std::string::npos) << run.err;
  EXPECT_EQ(game.ReadFile("USERFILE.TN"), before);
  EXPECT_EQ(run.out.find("777"), std::string::npos) << "the list is read after the rollback";
}

// The cases run one after another on the same world and are compared with one snapshot at the end,
// so a write by any of them fails the test.
TEST_F(SetImportTest, RefusalsAndDryRunsWriteNothing) {
  const std::string number = std::to_string(Players()[0]["record"].get<int>());
  const testsupport::DirectorySnapshot before = testsupport::TakeSnapshot(game.Path());
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string printed;
  };
  // The first three rows give one command and look for a different message each, which shows that
  // a set reports its errors together. 18446744073709551615 is the largest unsigned 64-bit number;
  // it would turn into -1 in a signed one, so the message must show it unchanged. Refused data
  // ends with 66, wrong usage with 1, and a dry run with 0.
  const Case cases[] = {
      {{"set", "players", number, "strength=300", "crystals=-1", "colour=3"}, 66, "strength: 300 is above 99"},
      {{"set", "players", number, "strength=300", "crystals=-1", "colour=3"}, 66, "crystals: -1 is below 0"},
      {{"set", "players", number, "strength=300", "crystals=-1", "colour=3"}, 66, "colour: players have no such field"},
      {{"set", "players", number, "crystals=5", "--dry-run"}, 0, "crystals: "},
      {{"set", "players", "NO SUCH HANDLE", "crystals=5"}, 66, "no record has that name"},
      {{"set", "players", number, "location=9"}, 66, "location: is set in wardesk only"},
      {{"set", "players", number, "crystals=18446744073709551615"}, 66, "18446744073709551615 is above 2000000"},
      {{"set", "monsters", "1", "experience=1"}, 66, "is read-only: Experience Points are automatically calculated."},
      {{"import", "-", "--dry-run"}, 0, "record(s) changed, nothing written"},
      {{"set", "players"}, 1, "Usage: tarnctl"},
      {{"list", "spaceships"}, 1, "unknown KIND spaceships"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    // Each case gets the same document as standard input, meant for the import row. For record 5
    // it reads {"players":[{"record":5,"crystals":7}]}.
    const testing::Run run = Tool(c.args, R"({"players":[{"record":)" + number + R"(,"crystals":7}]})");
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    // Both outputs are joined because the table does not say which one a text belongs to: a dry
    // run's lines and a refusal are looked for in the same way.
    EXPECT_NE((run.out + run.err).find(c.printed), std::string::npos) << c.printed << "\n" << run.out << run.err;
  }
  EXPECT_TRUE(DifferingFiles(before).empty()) << ::testing::PrintToString(DifferingFiles(before));
}

TEST_F(SetImportTest, ANameThatMatchesSeveralRecordsIsRefusedWithTheMatches) {
  const Json players = Players();
  const std::string first = players[0]["handle"], second = std::to_string(players[1]["record"].get<int>());
  // Two players with the same handle are made by a rename, which the tool accepts. The second is
  // addressed by number, and its number is what tells the two apart in the message below.
  ASSERT_EQ(Tool({"set", "players", second, "handle=" + first}).exitCode, 0);
  const testing::Run run = Tool({"show", "players", first});
  EXPECT_EQ(run.exitCode, 66);
  EXPECT_NE(run.err.find("several records have that name:\n  " + std::to_string(players[0]["record"].get<int>()) + " " +
                         first),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("\n  " + second + " " + first), std::string::npos) << run.err;
}

TEST_F(SetImportTest, ARenameReachesTheCompanionFiles) {
  // A squadron's leader, renamed by his handle.
  const std::vector<std::uint8_t> squadrons = game.ReadFile("SQUADRON.TN");
  std::string leader;
  std::size_t squadron = 0;
  // Looks through squadrons 1 to 10, past record 0, and stops at the first with a leader's name.
  // squadron then holds that record's number, which the check after the rename needs to read the
  // same record again.
  for (std::size_t n = 1; n <= 10 && leader.empty(); ++n) {
    const auto record = std::span(squadrons).subspan(n * gamedata::kSquadronRecordSize, gamedata::kSquadronRecordSize);
    leader = gamedata::ReadText(record, gamedata::SquadronRecord::kLeaderName.spec);
    squadron = n;
  }
  ASSERT_FALSE(leader.empty());
  // The leader's name is given as the player's handle, so this relies on the squadron file and the
  // player file spelling it alike.
  const testing::Run run = Tool({"set", "players", leader, "handle=NEW NAME"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::uint8_t> after = game.ReadFile("SQUADRON.TN");
  EXPECT_EQ(gamedata::ReadText(
                std::span(after).subspan(squadron * gamedata::kSquadronRecordSize, gamedata::kSquadronRecordSize),
                gamedata::SquadronRecord::kLeaderName.spec),
            "NEW NAME");
  std::unique_ptr<fileio::Journal> journal = fileio::Journal::Open(game.Path(), "tarnctl-test");
  EXPECT_EQ(journal->History().size(), 1u) << "the rename and the record are one transaction";
}

// The bank's free-account name is the editor's rule too: a borrower renamed "NOBODY"
// keeps his account under his old handle rather than freeing it.
TEST_F(SetImportTest, ARenameNeverMakesOrTakesAFreeAccount) {
  const std::vector<std::uint8_t> bank = game.ReadFile("BANK.TN");
  std::string borrower;
  // Finds the first account held by a borrower: neither an empty name nor the free-account name
  // counts. The loop stops where the file ends, since it may hold fewer accounts than the highest
  // number.
  for (int n = gamedata::kFirstAccount; n <= gamedata::kLastAccount && borrower.empty(); ++n) {
    const std::size_t at = static_cast<std::size_t>(n) * gamedata::kBankRecordSize;
    if (at + gamedata::kBankRecordSize > bank.size()) break;
    const std::string name = gamedata::ReadText(std::span(bank).subspan(at, gamedata::kBankRecordSize),
                                                gamedata::BankAccount::kAccountName.spec);
    if (!name.empty() && name != gamedata::kFreeAccountName) borrower = name;
  }
  ASSERT_FALSE(borrower.empty());
  const testing::Run run = Tool({"set", "players", borrower, "handle=NOBODY"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The rename itself succeeds, but the whole bank file must stay as it was. Had "NOBODY" been
  // written as the account's name, the account would read as free.
  EXPECT_EQ(game.ReadFile("BANK.TN"), bank);
}

// A base moved by its coordinates takes the players inside along, as the editor's save
// does, and a base without its data file gets one, in the same transaction.
TEST_F(SetImportTest, AMovedBaseTakesThePlayersInside) {
  const Json bases = Json::parse(Tool({"list", "bases", "--format", "json"}).out)["bases"];
  for (const Json& player : Players()) {
    if (player["location"] != gamedata::kLocationPlayerBase) continue;
    for (const Json& base : bases) {
      // A player inside a base stands on the base's own square, so the pair is found by x, y and
      // map level together; x and y alone could match a base on another level.
      if (base["x"] != player["x"] || base["y"] != player["y"] || base["map_level"] != player["map_level"]) continue;
      // A square no base stands on.
      int x = 2;
      // Tries x from 2 upwards in row 29 of the base's level. The break comes before the
      // increment, so x keeps the free column: with a base at 2 and none at 3, it ends as 3.
      for (bool taken = true; taken; ++x) {
        taken = false;
        for (const Json& other : bases)
          taken = taken || (other["x"] == x && other["y"] == 29 && other["map_level"] == base["map_level"]);
        if (!taken) break;
      }
      const int number = base["record"].get<int>(), record = player["record"].get<int>();
      // The data file is taken away first, so that finding it afterwards proves that the move made
      // it.
      std::filesystem::remove(game.File("BASE" + std::to_string(number) + ".TN"));
      const testing::Run run = Tool({"set", "bases", std::to_string(number), "x=" + std::to_string(x), "y=29"});
      ASSERT_EQ(run.exitCode, 0) << run.err;
      EXPECT_EQ(PlayerNumber(record, PlayerRecord::kXCoord.spec), x);
      EXPECT_EQ(PlayerNumber(record, PlayerRecord::kYCoord.spec), 29);
      EXPECT_TRUE(game.Exists("BASE" + std::to_string(number) + ".TN")) << "the base's data file is made";
      // One history entry must cover the base, the player and the new data file, so that an undo
      // cannot split them.
      EXPECT_EQ(fileio::Journal::Open(game.Path(), "tarnctl-test")->History().size(), 1u);
      // One matching pair is enough. The failure after the loops is reached when there was none,
      // so the test cannot pass without having moved a base.
      return;
    }
  }
  FAIL() << "the demo world has no player inside a base";
}

// The squadron field joins and leaves squadrons as the squadron screen does; what takes
// that screen's questions (a new squadron, disbanding a led one) is refused.
TEST_F(SetImportTest, TheSquadronFieldJoinsAndLeaves) {
  const Json squadrons = Json::parse(Tool({"list", "squadrons", "--format", "json"}).out)["squadrons"];
  std::set<int> inUse;
  for (const Json& squadron : squadrons) inUse.insert(squadron["record"].get<int>());
  // The lowest number from 1 that no listed squadron has: with 1, 2 and 4 in use it is 3. The
  // check after it makes sure that the demo world leaves such a number within 1..10.
  int open = 1;
  while (inUse.contains(open)) ++open;
  ASSERT_LE(open, 10);
  std::string member, leader;
  for (const Json& player : Players()) {
    // The stored byte tells the role as well: up to 10 is a plain member's squadron, or 0 for
    // none, and above 10 is a leader, so that 17 leads squadron 7.
    const int byte = player["squadron"].get<int>();
    if (byte <= 10 && member.empty()) member = std::to_string(player["record"].get<int>());
    if (byte > 10 && leader.empty()) leader = std::to_string(player["record"].get<int>());
  }
  const std::string joined = std::to_string(*inUse.begin());
  EXPECT_EQ(Tool({"set", "players", member, "squadron=" + joined}).exitCode, 0);
  EXPECT_EQ(PlayerNumber(std::stoi(member), PlayerRecord::kSquadron.spec), *inUse.begin());
  EXPECT_EQ(Tool({"set", "players", member, "squadron=0"}).exitCode, 0);
  EXPECT_EQ(PlayerNumber(std::stoi(member), PlayerRecord::kSquadron.spec), 0);
  // The same member is used after leaving, so the refusal comes from the open number and not from
  // a squadron he still belongs to.
  const testing::Run openOne = Tool({"set", "players", member, "squadron=" + std::to_string(open)});
  EXPECT_EQ(openOne.exitCode, 66);
  EXPECT_NE(openOne.err.find("is open: a new squadron is made on the squadron screen of wardesk"), std::string::npos)
      << openOne.err;
  const testing::Run leaving = Tool({"set", "players", leader, "squadron=0"});
  EXPECT_EQ(leaving.exitCode, 66);
  EXPECT_NE(leaving.err.find("which the squadron screen of wardesk disbands"), std::string::npos) << leaving.err;
}

// diff names the changed records and fields as the change history does, between two
// directories, two exports, or one of each.
TEST_F(SetImportTest, DiffTellsTheChangedRecordsByFieldName) {
  TempDir before;
  // The copy is taken before the edits below, so that it serves as the old side of the comparison.
  std::filesystem::copy(game.Path(), before.Path(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  const Json player = Players()[0];
  const std::string number = std::to_string(player["record"].get<int>());
  const std::string handle = player["handle"];
  ASSERT_EQ(Tool({"set", "players", number, "handle=NEW ONE", "strength=61", "quote=*"}).exitCode, 0);
  std::vector<std::uint8_t> map = game.ReadFile("KESSARN.MAP");
  // Flipping a bit changes the cell whatever terrain it holds, so exactly two cells of level 3
  // differ. The map is written directly, without the tool, as diff compares contents and needs no
  // journal entry.
  map[maps::LevelOffset(3) + maps::CellIndex(4, 5)] ^= 1;
  map[maps::LevelOffset(3) + maps::CellIndex(5, 5)] ^= 1;
  game.WriteFile("KESSARN.MAP", map);
  // The record is headed by its new handle. The quote is mentioned just when the player had one,
  // since clearing an empty quote changes no byte.
  const std::string expected =
      "USERFILE.TN record " + number + " (NEW ONE): handle " + handle + " \u2192 NEW ONE, strength " +
      std::to_string(player["strength"].get<int>()) + " \u2192 61" +
      (player["quote"] == "" ? std::string() : ", quote " + player["quote"].get<std::string>() + " \u2192 (empty)") +
      ", 1 other byte\n"  // the strength's copy, which no field names
      "KESSARN.MAP level 3: 2 cells\n";
  EXPECT_EQ(RunTool({"diff", before.Path(), game.Path()}).out, expected);
  const testing::Run exported = RunTool({"-C", before.Path(), "export"});
  TempDir documents;
  documents.WriteFile("before.json", exported.out);
  // An exported document on the old side must give the same text as the directory it came from,
  // and compared with that directory it must give no output.
  EXPECT_EQ(RunTool({"diff", documents.File("before.json"), game.Path()}).out, expected);
  EXPECT_EQ(RunTool({"diff", documents.File("before.json"), before.Path()}).out, "");
}

TEST_F(SetImportTest, ImportReportsEveryErrorByPathAndWritesNothing) {
  const int number = Players()[0]["record"].get<int>();
  const std::string n = std::to_string(number);
  // One document carries several mistakes at once, so that stopping at the first would fail the
  // test. "zz" has the length of one byte in hex, against a record of 300.
  const Json document =
      Json::parse(R"({"players":[{"record":)" + n + R"(,"strength":300,"crystals":"many","_hex":"zz"}, {"record":)" +
                  n + R"(,"strength":300}], "bases":[{"record":999}], "ghosts":[], "tournament":{"read_only":false}})");
  const testsupport::DirectorySnapshot before = testsupport::TakeSnapshot(game.Path());
  const testing::Run run = Tool({"import", "-"}, document.dump());
  EXPECT_EQ(run.exitCode, 66);
  // A path uses the record number when it is valid, as in players[n], and the position in the
  // array when it is not: record 999 is outside 1..40, so its error is at bases[0].
  for (const std::string& expected : std::vector<std::string>{
           "players[" + n + "]._hex: holds 1 bytes, the record 300", "players[" + n + "].strength: 300 is above 99",
           "bases[0].record: a record number 1..40", "ghosts: no such kind of record", "tournament: is read-only"}) {
    EXPECT_NE(run.err.find(expected), std::string::npos) << expected << "\n" << run.err;
  }
  EXPECT_TRUE(DifferingFiles(before).empty());
  // Text that is not JSON at all ends with the same exit code as a document with wrong values.
  EXPECT_EQ(Tool({"import", "-"}, "{not json").exitCode, 66);
}

// The README's recipe: every player of squadron 7 gets 500 more crystals, in the document
// that `jq '{players: [.players[] | select(.squadron == 7 or .squadron == 17) | {record,
// crystals: (.crystals + 500)}]}'` makes of the list.
TEST_F(SetImportTest, ADocumentOfSomeFieldsChangesOnlyThem) {
  const Json players = Players();
  Json document = {{"players", Json::array()}};
  std::map<int, std::int64_t> expected;
  for (const Json& player : players) {
    // A leader's byte is the squadron number plus 10, so squadron 7 is its members with 7 and its
    // leader with 17.
    if (player["squadron"] != 7 && player["squadron"] != 17) continue;
    const int number = player["record"].get<int>();
    expected[number] = player["crystals"].get<std::int64_t>() + 500;
    // An entry holds the record number and the one field to change; fields it leaves out must keep
    // their values.
    document["players"].push_back({{"record", number}, {"crystals", expected[number]}});
  }
  ASSERT_FALSE(expected.empty()) << "the demo world has a squadron 7";
  const std::vector<std::uint8_t> before = game.ReadFile("USERFILE.TN");
  const testing::Run run = Tool({"import", "-"}, document.dump());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find(std::to_string(expected.size()) + " record(s) changed, written as change 1"),
            std::string::npos)
      << run.out;
  std::vector<std::uint8_t> after = game.ReadFile("USERFILE.TN");
  for (const auto& [number, crystals] : expected) {
    EXPECT_EQ(PlayerNumber(number, PlayerRecord::kCrystals.spec), crystals);
    // Nothing else of the record moved.
    const std::size_t at =
        static_cast<std::size_t>(number) * gamedata::kPlayerRecordSize + PlayerRecord::kCrystals.spec.offset;
    // Once the new crystals are checked, their four bytes are put back to the old ones in the read
    // copy. Comparing the whole file then finds a change anywhere else, in these records or in
    // other players'.
    std::copy(before.begin() + static_cast<std::ptrdiff_t>(at), before.begin() + static_cast<std::ptrdiff_t>(at + 4),
              after.begin() + static_cast<std::ptrdiff_t>(at));
  }
  EXPECT_EQ(after, before);
}

TEST_F(SetImportTest, ListFormats) {
  const testing::Run csv = Tool({"list", "bases", "--format", "csv"});
  ASSERT_EQ(csv.exitCode, 0);
  // Just the header line is compared, up to the first line break, which fixes the names and the
  // order of the columns.
  EXPECT_EQ(csv.out.substr(0, csv.out.find('\n')),
            "record,name,owner,access_code,x,y,map_level,defensive_gun,shield,structure,telepod,squadron");
  const testing::Run tsv = Tool({"list", "bases", "--format", "tsv"});
  EXPECT_EQ(tsv.out.substr(0, 12), "record\tname\t");
  const testing::Run table = Tool({"list", "squadrons"});
  EXPECT_EQ(table.out.substr(0, table.out.find('\n')), "record  squadron_name   leader_name  access_code");
  // The list's JSON is a document import takes, changing nothing.
  const testing::Run json = Tool({"list", "players", "--format", "json"});
  EXPECT_EQ(Tool({"import", "-"}, json.out).out, "0 record(s) changed\n");
  // For maps the second column is the number of levels, 3 for PRISONS.MAP.
  EXPECT_NE(Tool({"list", "maps"}).out.find("\nPRISONS.MAP  3\n"), std::string::npos);
}

// A map comes as rows of terrain codes, and a changed code goes back to its cell.
TEST_F(SetImportTest, AMapRowGoesBackToItsCells) {
  Json maps = Json::parse(Tool({"list", "maps", "--format", "json"}).out);
  EXPECT_EQ(Tool({"import", "-"}, maps.dump()).out, "0 record(s) changed\n");
  // The array indexes count from 0 while levels and coordinates count from 1, so [1][2] is level
  // 2, row 3.
  std::string row = maps["maps"]["KESSARN.MAP"]["levels"][1][2];  // level 2, y 3
  // Replaces the text before the first space, which is the code of x 1: "12 4 4" would become "7 4
  // 4".
  row = "7" + row.substr(row.find(' '));                          // x 1
  maps["maps"]["KESSARN.MAP"]["levels"][1][2] = row;
  const testing::Run run = Tool({"import", "-"}, maps.dump());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(game.ReadFile("KESSARN.MAP")[maps::LevelOffset(2) + maps::CellIndex(1, 3)], 7);
  // Two codes are too few for a row of 25, and the error must give the place by the document's own
  // indexes, counted from 0.
  maps["maps"]["KESSARN.MAP"]["levels"][1][2] = "7 7";
  EXPECT_NE(
      Tool({"import", "-"}, maps.dump()).err.find("maps.KESSARN.MAP.levels[1][2]: a row is 25 terrain codes 0..255"),
      std::string::npos);
}

}  // namespace
}  // namespace tarnctl
