// CheckGame on the demo game and on the demo game with one kind of damage at a time:
// each damage is found with its one finding, and nothing else is.
#include <gtest/gtest.h>

#include <functional>

#include "gamecheck/check_game.h"
#include "gamedata/bank_account.h"
#include "gamedata/base_record.h"
#include "gamedata/monster_file.h"
#include "gamedata/monster_record.h"
#include "gamedata/player_record.h"
#include "gamedata/prison_record.h"
#include "gamedata/squadron_record.h"
#include "maps/map_level.h"
#include "tests/gamecheck/demo_image.h"

namespace gamecheck_test {
namespace {

using gamecheck::CheckGame;
using gamecheck::Finding;
using gamecheck::GameImage;
using gamedata::Set;

// Where the demo game keeps what the cases damage: player 2 "ZAK" belongs to no squadron
// and stands in the Complex; squadron 5 "RED SUNS" is led by player 25 "SANDPIPER",
// squadron 9 "HYDRA PACT" by player 40 "PEPPERMINT"; base 9 stands on (19,8,1), base 5
// is a free record; KESSARN.MAP has its Complex at (10,7) of level 1, its Hydrite Prison
// at (10,27) of level 3 and its Airforce Base at (7,22) of level 5.
void EditPlayer(GameImage& g, int n, const std::function<void(gamedata::PlayerRecord&)>& change) {
  // Player n is record n of USERFILE.TN, because record 0 of that file is the user control record
  // that SetTournamentFlag edits. The record type passed to EditRecord has to match the file,
  // since the two together decide which bytes change.
  EditRecord<gamedata::PlayerRecord>(g, "USERFILE.TN", n, change);
}
void EditBase(GameImage& g, int n, const std::function<void(gamedata::BaseRecord&)>& change) {
  EditRecord<gamedata::BaseRecord>(g, "BASES.TN", n, change);
}
// Monster n is likewise counted from the header in record 0. Each level has its own block of
// records: the cases below treat record 52 as lying in level 2's used range and record 101 in
// level 3's.
void EditMonster(GameImage& g, int n, const std::function<void(gamedata::MonsterRecord&)>& change) {
  EditRecord<gamedata::MonsterRecord>(g, "MONSTERS.DAT", n, change);
}
// Changes how many monsters the header counts for one level and leaves the monster records alone,
// so the count can be made to disagree with them. The level number itself is the index, with no
// shift. The cast keeps one byte, so a count above 255 would wrap.
void SetLevelCount(GameImage& g, int level, int count) {
  EditRecord<gamedata::MonsterHeaderRecord>(g, "MONSTERS.DAT", 0, [&](auto& header) {
    Set(header, gamedata::MonsterHeaderRecord::kLevelCounts, static_cast<std::uint8_t>(count), level);
  });
}
// The byte holds both the squadron and the rank: 3 is a member of squadron 3, while a leader's
// byte is ten more than the squadron's number, so 15 leads squadron 5. Giving player 25 the byte 5
// therefore turns the leader of squadron 5 into a plain member, and 25 names no squadron at all.
void SetSquadronByte(GameImage& g, int n, int value) {
  EditPlayer(g, n, [&](auto& p) { Set(p, gamedata::PlayerRecord::kSquadron, static_cast<std::uint8_t>(value)); });
}
// The flag sits in record 0, ahead of the players. A set flag has to come with both OW1.DOS and
// ZUVERIR.TN, so setting it alone gives two findings, and OW1.DOS without the flag gives one.
void SetTournamentFlag(GameImage& g, int value) {
  EditRecord<gamedata::UserControlRecord>(g, "USERFILE.TN", 0, [&](auto& c) {
    Set(c, gamedata::UserControlRecord::kTournamentFlag, static_cast<std::uint8_t>(value));
  });
}
// Gives a reference to the cell's byte inside the image, so assigning to the result edits the map
// in place. The reference holds until that map is resized or removed. Levels count from 1 and take
// 750 bytes each, so level 5 starts at byte 3000. The map's name is checked by at(), but the
// offset is not, so level and coordinates must lie within the file.
std::uint8_t& Cell(GameImage& g, const std::string& map, int level, int x, int y) {
  return g.at(map)[maps::LevelOffset(level) + maps::CellIndex(x, y)];
}

// One finding as CheckGame should report it. The file, the record and the text in what must match
// exactly, while the mend is compared by its beginning.
struct Expected {
  std::string file;
  // The record within the file, or the level when the file is a map. It is -1 when the finding
  // concerns the file as a whole, such as a missing file or a wrong length.
  int record;
  std::string what;
  std::string mendStart;  // the mend begins with this
};

// One damage and what it must lead to. The function changes a fresh copy of the demo game, and the
// findings are listed in the order CheckGame returns them, because the test compares them by
// position. An empty list means the change must go unreported.
struct DamageCase {
  const char* label;
  std::function<void(GameImage&)> damage;
  std::vector<Expected> findings;
};

// The beginning shared by the mends that send the sysop to a backup. It has to stay above kCases,
// which copies it while the file's constants are initialized in the order they are written.
const std::string kBackup = "no editor command mends it: copy";

// The sizes are chosen to fall just off a rule. 30200 bytes is 100 player records of 300 and 200
// bytes over, 30301 is one byte past 101 records, and 1313 + 13 is one 13-byte record past the 101
// a base's data file may hold. 1305 is 100 such records and 5 bytes, and a map of 3800 bytes runs
// 50 past its five levels. Changing a size means changing the number quoted in the expected text
// as well.
const DamageCase kCases[] = {
    // Files.
    {"a needed file missing", [](GameImage& g) { g.erase("NUKEM.TN"); },
     {{"NUKEM.TN", -1, "missing", "the game's set-up program RIDURIV"}}},
    {"the player file cut inside a record", [](GameImage& g) { g.at("USERFILE.TN").resize(30200); },
     {{"USERFILE.TN", -1, "30200 bytes is no whole number of 300-byte records", kBackup}}},
    {"the bank one record short", [](GameImage& g) { g.at("BANK.TN").resize(99 * 39); },
     {{"BANK.TN", -1, "99 records, fewer than the 100 the game needs", kBackup}}},
    {"the monster file one record short", [](GameImage& g) { g.at("MONSTERS.DAT").resize(300 * 631); },
     {{"MONSTERS.DAT", -1, "300 records, fewer than the 301 the game needs", kBackup}}},
    {"the player file longer than the records the game uses", [](GameImage& g) { g.at("USERFILE.TN").resize(30301); },
     {{"USERFILE.TN", -1, "longer than 101 records of 300 bytes, the most a file of its kind holds: the rest is not read",
       kBackup}}},
    {"a map longer than five levels", [](GameImage& g) { g.at("KESSARN.MAP").resize(3800); },
     {{"KESSARN.MAP", -1, "longer than 5 levels of 750 bytes, the most a file of its kind holds: the rest is not read",
       kBackup}}},
    {"a base's data file longer than its records", [](GameImage& g) { g.at("BASE9.TN").resize(1313 + 13); },
     {{"BASE9.TN", -1, "longer than 101 records of 13 bytes, the most a file of its kind holds: the rest is not read",
       kBackup}}},
    // The tournament lock-out appends plain text lines; the next news line goes over them.
    {"the lock-out's text lines at the end of the news log",
     [](GameImage& g) {
       // The space after \xb0 also ends the hex escape; a hex digit in its place would be read as
       // part of the escape.
       const std::string lines = " \r\n\xb2\xb1\xb0 Sysop attempted to load up WARDESK during a tournament game!\r\n\r\n";
       // The lines go behind the existing news records, which stay as they were. The expected list
       // is empty, so the odd length they give the file must not be reported.
       g.at("FRONTIER.TN").insert(g.at("FRONTIER.TN").end(), lines.begin(), lines.end());
     },
     {}},
    {"a text whose length byte is above its capacity",
     [](GameImage& g) {
       // Player 2's record starts at byte 600, and byte 21 within it is the length byte of the
       // real name. 31 is the smallest length that is too long for 30 characters.
       g.at("USERFILE.TN")[2 * 300 + 21] = 31;  // the real name holds 30
       g.at("MONSTERS.DAT")[52 * 631 + 347 + 71] = 200;  // talk line 2 holds 70
     },
     {{"MONSTERS.DAT", 52, "the length byte of its Talk line 2 is 200, above the 70 characters it holds: "
       "the game reads on into the bytes behind it", kBackup},
      {"USERFILE.TN", 2, "the length byte of its RealName is 31, above the 30 characters it holds: "
       "the game reads on into the bytes behind it", "wardesk: Player Editor, F1 Load Player 2, A (Real Name)"}}},
    // Players.
    {"a member of an empty squadron", [](GameImage& g) { SetSquadronByte(g, 2, 3); },
     {{"USERFILE.TN", 2, "squadron byte 3, but squadron 3 is empty", "wardesk: Player Editor, F1 Load Player 2, V"}}},
    {"a squadron byte beyond 20", [](GameImage& g) { SetSquadronByte(g, 2, 25); },
     {{"USERFILE.TN", 2, "squadron byte 25 names no squadron", "wardesk: Player Editor, F1 Load Player 2, V"}}},
    {"a second leader of a squadron", [](GameImage& g) { SetSquadronByte(g, 2, 15); },
     {{"USERFILE.TN", 2, "leads squadron 5, whose leader is \"SANDPIPER\"",
       "copy USERFILE.TN from a backup, or wardesk: Player Editor, F1 Load Player 2, V"}}},
    {"a squadron whose leader is no player",
     [](GameImage& g) {
       // Changes the squadron's side alone: player 40 keeps the leader byte of squadron 9. The
       // mismatch is therefore reported twice, once for the squadron whose leader does not exist
       // and once for the player whose handle is not the leader's name.
       EditRecord<gamedata::SquadronRecord>(g, "SQUADRON.TN", 9,
                                            [](auto& s) { Set(s, gamedata::SquadronRecord::kLeaderName, "NOONE"); });
     },
     {{"SQUADRON.TN", 9, "its leader \"NOONE\" is no player", "wardesk: Player Editor, B (Handle)"},
      {"USERFILE.TN", 40, "leads squadron 9, whose leader is \"NOONE\"",
       "wardesk: Player Editor, F1 Load Player 40, B (Handle) back to \"NOONE\""}}},
    {"two squadrons with one name",
     [](GameImage& g) {
       // Squadron 5 already has this name. A duplicate is reported at the higher record, with the
       // lower one named in the text; the cases of doubled handles, accounts and base squares
       // follow the same rule.
       EditRecord<gamedata::SquadronRecord>(g, "SQUADRON.TN", 7,
                                            [](auto& s) { Set(s, gamedata::SquadronRecord::kSquadronName, "RED SUNS"); });
     },
     {{"SQUADRON.TN", 7, "named \"RED SUNS\" like squadron 5", "wardesk: Player Editor, F1 Load Player 23, V"}}},
    {"a player inside a base on no base's square",
     [](GameImage& g) {
       // The player's coordinates are left as they are, so the finding quotes the demo game's own
       // position, (7,10,4), where no base stands.
       EditPlayer(g, 2, [](auto& p) { Set(p, gamedata::PlayerRecord::kLocation, gamedata::kLocationPlayerBase); });
     },
     {{"USERFILE.TN", 2, "inside a player base, but no base stands on (7,10,4)", "wardesk: Player Editor, F1 Load Player 2, E"}}},
    {"a prison cell of no player",
     [](GameImage& g) {
       EditRecord<gamedata::PrisonRecord>(g, "PRISON.TN", 2,
                                          [](auto& c) { Set(c, gamedata::PrisonRecord::kPrisonerName, "GHOST"); });
     },
     {{"PRISON.TN", 2, "holds \"GHOST\", who is no player", "no editor command"}}},
    {"a bank account of no player",
     [](GameImage& g) {
       EditRecord<gamedata::BankAccount>(g, "BANK.TN", 5,
                                         [](auto& a) { Set(a, gamedata::BankAccount::kAccountName, "GHOST"); });
     },
     {{"BANK.TN", 5, "the account of \"GHOST\", who is no player", "wardesk: Player Editor, B (Handle)"}}},
    {"a second bank account of one player",
     [](GameImage& g) {
       // Record 4 already holds this player's account. A search by name stops there, so the
       // finding belongs to record 9, the one that is never reached.
       EditRecord<gamedata::BankAccount>(g, "BANK.TN", 9,
                                         [](auto& a) { Set(a, gamedata::BankAccount::kAccountName, "CAPTAIN ZERO"); });
     },
     {{"BANK.TN", 9, "a second account of \"CAPTAIN ZERO\", after record 4: the game finds only the first",
       "no editor command frees an account"}}},
    {"a squadron whose leader byte no player holds", [](GameImage& g) { SetSquadronByte(g, 25, 5); },
     {{"SQUADRON.TN", 5,
       "no player holds its leader byte 15, not even its leader \"SANDPIPER\": nobody can disband it",
       "no editor command makes a player its leader"}}},
    {"two players with one handle",
     [](GameImage& g) { EditPlayer(g, 2, [](auto& p) { Set(p, gamedata::PlayerRecord::kHandle, "VIPER"); }); },
     {{"USERFILE.TN", 10, "has the handle \"VIPER\" of player 2", "wardesk: Player Editor, F1 Load Player 10, B"}}},
    // Monsters.
    {"a hole in a level's used range",
     [](GameImage& g) { EditMonster(g, 101, [](auto& m) { Set(m, gamedata::MonsterRecord::kName, ""); }); },
     {{"MONSTERS.DAT", 101, "empty, inside the used range of level 3", kBackup}}},
    {"a monster of another level in a level's used range",
     [](GameImage& g) { EditMonster(g, 52, [](auto& m) { Set(m, gamedata::MonsterRecord::kLevel, 3); }); },
     {{"MONSTERS.DAT", 52, "a monster of level 3 in the used range of level 2", kBackup}}},
    {"a level counting no monster", [](GameImage& g) { SetLevelCount(g, 1, 0); },
     {{"MONSTERS.DAT", 0, "no monster of level 1 counted", "wardesk: Monster Editor, F3 Add Monster on level 1"}}},
    {"a level counting more than its block", [](GameImage& g) { SetLevelCount(g, 1, 41); },
     {{"MONSTERS.DAT", 0, "41 monsters of level 1 counted, more than its 40 records", kBackup}}},
    // Bases.
    {"two bases on one square",
     [](GameImage& g) {
       // All three values are needed, since a base's square is x, y and map level together. Base 9
       // stands on the same square, and the finding falls on 13 as the higher record.
       EditBase(g, 13, [](auto& b) {
         Set(b, gamedata::BaseRecord::kBaseX, 19);
         Set(b, gamedata::BaseRecord::kBaseY, 8);
         Set(b, gamedata::BaseRecord::kBaseMapLevel, 1);
       });
     },
     {{"BASES.TN", 13, "stands on (19,8,1) like base 9", "wardesk: Base Editor, F1 Load Base 13, D, E, F"}}},
    {"a base owned by no player",
     [](GameImage& g) { EditBase(g, 9, [](auto& b) { Set(b, gamedata::BaseRecord::kOwnerName, "GHOST"); }); },
     {{"BASES.TN", 9, "owned by \"GHOST\", who is no player", "wardesk: Base Editor, F1 Load Base 9, B"}}},
    {"a base's data file missing", [](GameImage& g) { g.erase("BASE9.TN"); },
     {{"BASES.TN", 9, "its data file BASE9.TN is missing", "wardesk: Base Editor, F1 Load Base 9, F4"}}},
    // The game writes a base's log file; a base made in the editor has none yet.
    {"a base without its log file", [](GameImage& g) { g.erase("BASE9LG.TN"); }, {}},
    {"a base's data file cut", [](GameImage& g) { g.at("BASE9.TN").resize(1305); },
     {{"BASE9.TN", -1, "1305 bytes is no whole number of 13-byte records", "copy it from a backup"}}},
    {"a free record's files left behind",
     [](GameImage& g) {
       // The data file is a copy of a sound one, so its contents give no finding of their own and
       // its mere presence beside a free record is what counts.
       g["BASE5.TN"] = g.at("BASE9.TN");
       // An empty file is still a file that is there. Both findings have the same file and record,
       // so their order here, data file before log file, is part of what the test checks.
       g["BASE5LG.TN"] = {};
     },
     {{"BASES.TN", 5, "a free record, but BASE5.TN is there", "remove BASE5.TN by hand"},
      {"BASES.TN", 5, "a free record, but BASE5LG.TN is there", "remove BASE5LG.TN by hand"}}},
    // Maps.
    {"a map cut inside level 5", [](GameImage& g) { g.at("KESSARN.MAP").resize(3000 + 10); },
     {{"KESSARN.MAP", -1, "3010 bytes, not five whole levels of 750 bytes", kBackup}}},
    {"every map gone, split into level files",
     [](GameImage& g) {
       // This also removes AFBS.MAP and PRISONS.MAP, yet one finding for the whole set is expected
       // instead of one for each map.
       std::erase_if(g, [](const auto& file) { return file.first.ends_with(".MAP"); });
       // One level of 750 bytes, filled with the code that other cases write over a removed
       // Complex. A level file must not count as a map, or the finding would disappear.
       g["KESSARN.MP1"] = std::vector<std::uint8_t>(750, 6);
     },
     {{"*.MAP", -1, "no wasteland map in the game directory: the game has no map to play on", "copy the maps"}}},
    // The file list shows 45 maps a page, in name order: 45 maps before AFBS.MAP, DROVALT.MAP
    // and KESSARN.MAP put it 48th, on page 2.
    {"a map on the second page of the file list",
     [](GameImage& g) {
       // The names run from A10.MAP to A54.MAP, and a digit sorts before the F of AFBS.MAP.
       // KESSARN.MAP is then 48th, the third entry on page 2.
       for (int n = 0; n < 45; ++n) g["A" + std::to_string(10 + n) + ".MAP"] = g.at("KESSARN.MAP");
       // This has to follow the loop. The copies are taken while the map still has its Complex;
       // removed earlier, it would be absent from all 45 copies too, and each would bring a
       // finding.
       Cell(g, "KESSARN.MAP", 1, 10, 7) = 6;
     },
     {{"KESSARN.MAP", 1, "no Complex on level 1",
       "wardesk: Terrain Editor, F1 Load Map, PgDn to page 2, KESSARN.MAP, F2 Edit Map, place the Complex"}}},
    {"the prison map cut", [](GameImage& g) { g.at("PRISONS.MAP").resize(2000); },
     {{"PRISONS.MAP", -1, "2000 bytes, not three whole levels of 750 bytes", kBackup}}},
    {"cells of no known terrain",
     [](GameImage& g) {
       // Neither 0 nor 18 is a known code. The two cells share one finding for the level, which
       // gives their number and quotes the first of them, at (3,4).
       Cell(g, "KESSARN.MAP", 2, 3, 4) = 0;
       Cell(g, "KESSARN.MAP", 2, 20, 20) = 18;
     },
     {{"KESSARN.MAP", 2, "2 cells of no known terrain, the first code 0 at (3,4)",
       "wardesk: Terrain Editor, F1 Load Map KESSARN.MAP, + to level 2, F4"}}},
    {"the Complex on level 2",
     [](GameImage& g) {
       // The Complex, code 99, is moved and not copied. The one expected finding is the Complex on
       // the wrong level; level 1 must not also be reported as having none, as it is when the
       // Complex is gone from the map altogether.
       Cell(g, "KESSARN.MAP", 1, 10, 7) = 6;
       Cell(g, "KESSARN.MAP", 2, 10, 7) = 99;
     },
     {{"KESSARN.MAP", 2, "a Complex on level 2 at (10,7)", "wardesk: Terrain Editor, F1 Load Map KESSARN.MAP, + to level 2, F2"}}},
    {"a second Complex", [](GameImage& g) { Cell(g, "KESSARN.MAP", 1, 25, 30) = 99; },
     {{"KESSARN.MAP", 1, "a second Complex, on level 1 at (25,30)", "wardesk: Terrain Editor, F1 Load Map KESSARN.MAP, F2"}}},
    {"no Complex", [](GameImage& g) { Cell(g, "KESSARN.MAP", 1, 10, 7) = 6; },
     {{"KESSARN.MAP", 1, "no Complex on level 1", "wardesk: Terrain Editor, F1 Load Map KESSARN.MAP, F2"}}},
    {"a Complex on an indoor map", [](GameImage& g) { Cell(g, "AFBS.MAP", 1, 2, 2) = 99; },
     {{"AFBS.MAP", 1, "a Complex on a map that is no wasteland map, on level 1 at (2,2)", "wardesk: Terrain Editor"}}},
    {"the Hydrite Prison on level 4",
     [](GameImage& g) {
       // The Hydrite Prison, code 13, moves in the same way from level 3 to level 4, and again the
       // misplaced one is the single finding.
       Cell(g, "KESSARN.MAP", 3, 10, 27) = 6;
       Cell(g, "KESSARN.MAP", 4, 10, 27) = 13;
     },
     {{"KESSARN.MAP", 4, "a Hydrite Prison on level 4 at (10,27)", "wardesk: Terrain Editor"}}},
    {"no Hydrite Prison", [](GameImage& g) { Cell(g, "KESSARN.MAP", 3, 10, 27) = 6; },
     {{"KESSARN.MAP", 3, "no Hydrite Prison on level 3", "wardesk: Terrain Editor, F1 Load Map KESSARN.MAP, + to level 3"}}},
    {"no Airforce Base on level 5", [](GameImage& g) { Cell(g, "KESSARN.MAP", 5, 7, 22) = 6; },
     {{"KESSARN.MAP", 5, "no Airforce Base on level 5", "wardesk: Terrain Editor, F1 Load Map KESSARN.MAP, + to level 5"}}},
    {"no plain terrain above the Complex", [](GameImage& g) { Cell(g, "KESSARN.MAP", 1, 10, 6) = 39; },
     {{"KESSARN.MAP", 1, "code 39 above the Complex, at (10,6)", "wardesk: Terrain Editor, F1 Load Map KESSARN.MAP, F4"}}},
    // Settings.
    {"the ship record cut", [](GameImage& g) { g.at("SHIP.TN").resize(20); },
     {{"SHIP.TN", -1, "20 bytes is no whole number of 33-byte records", "copy it from a backup"}}},
    {"the control record emptied", [](GameImage& g) { g.at("CONTROL.TN").clear(); },
     {{"CONTROL.TN", -1, "0 records, fewer than the 1 the game needs", "copy it from a backup"}}},
    {"the tournament settings cut", [](GameImage& g) { g["ZUVERIR.DAT"] = {'A', '\r', '\n', 'B', 'B'}; },
     {{"ZUVERIR.DAT", -1, "its last line has no line end: the file was cut", "zuverir: Create Example Batch File"}}},
    {"the tournament settings with a NUL", [](GameImage& g) { g["ZUVERIR.DAT"] = {'A', 0, '\r', '\n'}; },
     {{"ZUVERIR.DAT", -1, "holds a NUL byte, which no text line does", "zuverir: Create Example Batch File"}}},
    {"the tournament flag without its files", [](GameImage& g) { SetTournamentFlag(g, 1); },
     {{"USERFILE.TN", 0, "the tournament flag is set, but OW1.DOS is missing", "zuverir: Initialize"},
      {"USERFILE.TN", 0, "the tournament flag is set, but ZUVERIR.TN is missing", "zuverir: Initialize"}}},
    {"the marker without the flag", [](GameImage& g) { g["OW1.DOS"] = {}; },
     {{"OW1.DOS", -1, "there, but the tournament flag is clear", "zuverir: Initialize"}}},
};

// Puts each finding on a line of its own as file, record, text and mend, so that a failed test
// shows what CheckGame really returned.
std::string Describe(const std::vector<Finding>& findings) {
  std::string text;
  for (const Finding& f : findings) text += f.file + " " + std::to_string(f.record) + ": " + f.what + " | " + f.mend + "\n";
  return text;
}

// The ground the other tests stand on: they start from the same image, so a finding here would
// also turn up among theirs and upset their counts.
TEST(CheckGameTest, TheDemoGameIsSound) {
  // Stops the test at once if the image lacks its player file, before CheckGame is asked about a
  // game that was not loaded.
  ASSERT_TRUE(DemoImage().contains("USERFILE.TN"));
  const std::vector<Finding> findings = CheckGame(DemoImage());
  EXPECT_TRUE(findings.empty()) << Describe(findings);
}

TEST(CheckGameTest, EachDamageIsFoundWithItsFindings) {
  for (const DamageCase& c : kCases) {
    SCOPED_TRACE(c.label);
    // A new copy for each case keeps one damage from carrying over into the next.
    GameImage game = DemoImage();
    c.damage(game);
    const std::vector<Finding> findings = CheckGame(game);
    EXPECT_EQ(findings.size(), c.findings.size()) << Describe(findings);
    // The loop below reads both lists with one index, so lists of different lengths are left
    // alone. The failed count above has already printed the findings, and the remaining cases
    // still run.
    if (findings.size() != c.findings.size()) continue;
    for (std::size_t i = 0; i < findings.size(); ++i) {
      EXPECT_EQ(findings[i].file, c.findings[i].file);
      EXPECT_EQ(findings[i].record, c.findings[i].record);
      EXPECT_EQ(findings[i].what, c.findings[i].what);
      // Searching backwards from position 0 can match at the very beginning and nowhere else, so
      // this asks whether the mend starts with the expected words.
      EXPECT_EQ(findings[i].mend.rfind(c.findings[i].mendStart, 0), 0u) << findings[i].mend;
    }
  }
}

// A running tournament keeps its flag, its marker and its file together; a deleted
// owner's "UNKNOWN" and an account record "NOBODY" are no damage.
TEST(CheckGameTest, SoundStatesThatLookOdd) {
  GameImage game = DemoImage();
  // The flag and the two files set next belong together; with any one of the three left out,
  // CheckGame would have something to report.
  SetTournamentFlag(game, 1);
  game["OW1.DOS"] = {};
  game["ZUVERIR.TN"] = {'x', '\r', '\n'};
  // The same edit with the name "GHOST" is a finding in kCases, so this pins down the one
  // difference between the two names.
  EditBase(game, 9, [](auto& b) { Set(b, gamedata::BaseRecord::kOwnerName, "UNKNOWN"); });
  // A sound counterpart to the two damaged settings files in kCases: its line is ended and it
  // holds no NUL byte.
  game["ZUVERIR.DAT"] = {'A', '\r', '\n'};
  const std::vector<Finding> findings = CheckGame(game);
  EXPECT_TRUE(findings.empty()) << Describe(findings);
}

// Findings come by area (files, players, monsters, bases, maps, settings), then by file
// and record, whatever order the rules find them in.
TEST(CheckGameTest, FindingsComeByAreaThenFileAndRecord) {
  // The damages are applied in exactly the reverse of the order expected below, so a result that
  // merely followed the order of these edits would fail.
  GameImage game = DemoImage();
  game["OW1.DOS"] = {};
  Cell(game, "KESSARN.MAP", 3, 10, 27) = 6;
  EditBase(game, 9, [](auto& b) { Set(b, gamedata::BaseRecord::kOwnerName, "GHOST"); });
  SetLevelCount(game, 1, 0);
  SetSquadronByte(game, 30, 3);
  SetSquadronByte(game, 2, 25);
  EditRecord<gamedata::PrisonRecord>(game, "PRISON.TN", 2,
                                     [](auto& c) { Set(c, gamedata::PrisonRecord::kPrisonerName, "GHOST"); });
  game.erase("NUKEM.TN");
  // File and record are enough to show the order; the wording of the findings is checked case by
  // case in the test above.
  std::vector<std::pair<std::string, int>> order;
  for (const Finding& f : CheckGame(game)) order.emplace_back(f.file, f.record);
  // The area outranks the name: MONSTERS.DAT comes after USERFILE.TN because players precede
  // monsters. Within the players' area PRISON.TN goes first by name, and player 2 stands ahead of
  // player 30 because records compare as numbers.
  const std::vector<std::pair<std::string, int>> expected = {
      {"NUKEM.TN", -1}, {"PRISON.TN", 2}, {"USERFILE.TN", 2}, {"USERFILE.TN", 30}, {"MONSTERS.DAT", 0},
      {"BASES.TN", 9},  {"KESSARN.MAP", 3}, {"OW1.DOS", -1}};
  EXPECT_EQ(order, expected);
}

}  // namespace
}  // namespace gamecheck_test
