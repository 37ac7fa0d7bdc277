// The editor under random keys: start-up with its guards, the title screen, the main
// menu, the player and monster editors with the merger, and the exit with its news
// lines, on a demo game with marked bytes, on a game that lacks a file, and on a
// tournament game whose marker another tool hid. Two more entries start in the player
// and the monster editor and weight their keys so that a stream gets deep into them.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "common/name_tables.h"
#include "fileio/dos_name_match.h"
#include "gamedata/news_log.h"
#include "gamedata/player_record.h"
#include "gamedata/ship_record.h"
#include "tests/randomkeys/editor_game.h"
#include "tests/randomkeys/monster_checks.h"
#include "tests/randomkeys/player_checks.h"
#include "tests/randomkeys/base_invariants.h"
#include "tests/randomkeys/map_invariants.h"
#include "tests/randomkeys/program_under_test.h"
#include "tools/tarnworld/demo_world.h"
#include "wardesk/shell/editor_program.h"

namespace randomkeys {

namespace {

using Bytes = std::vector<std::uint8_t>;

const std::string kNewsFile(common::kFrontierFileName);

void GameWithoutNukemFile(const std::string& dir) {
  worldgen::WorldOptions options;
  options.leaveOut = {std::string(common::kNukemFileName)};
  worldgen::WriteDemoWorld(dir, options);
}

// A tournament runs and the marker here was hidden by its others-execute bit alone, as
// a Samba share with "map hidden" leaves it.
void TournamentGameWithMarker(const std::string& dir) {
  worldgen::WriteDemoWorld(dir, {});
  if (!gamedata::SetTournamentFlag(worldgen::GameDirectoryEntry(dir), 1)) {
    throw std::runtime_error("cannot set the tournament flag in " + dir);
  }
  const std::string marker = dir + "/OW1.DOS";
  std::ofstream(marker).close();
  if (::chmod(marker.c_str(), 0641) != 0) throw std::runtime_error("cannot mark " + marker);
}

Bytes Appended(const SessionOutcome& outcome, const std::string& name) {
  const Bytes& before = outcome.before.at(name).bytes;
  const Bytes& after = outcome.after.at(name).bytes;
  if (after.size() < before.size()) return {};
  return Bytes(after.begin() + static_cast<std::ptrdiff_t>(before.size()), after.end());
}

gamedata::NewsRecord NewsRecordOf(char kind, std::string_view text) {
  gamedata::NewsRecord record;
  record.SetKind(kind);
  record.SetText(gamedata::NewsLineText(kind, text));
  return record;
}

bool SameSignificantBytes(const gamedata::NewsRecord& expected, const std::uint8_t* at) {
  // The kind and the text as far as its length byte says; the bytes behind are not named.
  const std::size_t significant = 2 + expected.bytes[1];
  return std::equal(expected.bytes.begin(), expected.bytes.begin() + static_cast<std::ptrdiff_t>(significant), at);
}

// A line an editor writes while it runs: its opening and closing lines, or a news line
// (kind "N", its marker in front) of a save, a delete or a disbanded squadron.
bool EditorNewsLine(const std::uint8_t* at) {
  gamedata::NewsRecord record;
  std::copy_n(at, record.bytes.size(), record.bytes.begin());
  if (record.bytes[1] > gamedata::kNewsRecordSize - 2) return false;
  if (record.Kind() == 'N') return record.Text().rfind(gamedata::NewsLineText('N', ""), 0) == 0;
  if (record.Kind() != 'S') return false;
  for (std::string_view text : {"FUNCTION :[ Player Editor Loaded", "FUNCTION :[ Monster Editor Loaded",
                                 "FUNCTION :[ Base Editor Loaded", "FUNCTION :[ Map Editor Loaded", " "}) {
    if (record.Text() == text) return true;
  }
  return false;
}

// The news lines of one run: three at the start once the title screen took its key, two
// more at the end of a run that ended normally, and between them only whole lines the
// editors write.
std::optional<std::string> NewsLinesOfOneRun(const SessionOutcome& outcome) {
  const std::pair<char, std::string_view> opening[] = {
      {'D', ""}, {'S', "EDITING : Loading Editor for TARN"}, {'S', " "}};
  const std::pair<char, std::string_view> closing[] = {{'S', "EDITING : Editing Complete"}, {'D', ""}};
  const Bytes appended = Appended(outcome, kNewsFile);
  constexpr std::size_t kSize = gamedata::kNewsRecordSize;
  if (appended.size() % kSize != 0) return std::to_string(appended.size()) + " bytes appended to the news log";
  const std::size_t lines = appended.size() / kSize;
  if (outcome.keysTaken == 0) {
    return lines == 0 ? std::nullopt : std::optional<std::string>("news lines before the title screen took a key");
  }
  const bool closed = outcome.endedByItself && outcome.exitCode == 0;
  const std::size_t least = std::size(opening) + (closed ? std::size(closing) : 0);
  if (lines < least) return std::to_string(lines) + " news lines, fewer than " + std::to_string(least);
  for (std::size_t i = 0; i < std::size(opening); ++i) {
    if (!SameSignificantBytes(NewsRecordOf(opening[i].first, opening[i].second), &appended[i * kSize])) {
      return "news line " + std::to_string(i + 1) + " of the run is not \"" + std::string(opening[i].second) + "\"";
    }
  }
  const std::size_t closingFrom = closed ? lines - std::size(closing) : lines;
  for (std::size_t i = closingFrom; i < lines; ++i) {
    const auto& line = closing[i - closingFrom];
    if (!SameSignificantBytes(NewsRecordOf(line.first, line.second), &appended[i * kSize])) {
      return "news line " + std::to_string(i + 1) + " of the run is not \"" + std::string(line.second) + "\"";
    }
  }
  for (std::size_t i = std::size(opening); i < closingFrom; ++i) {
    if (!EditorNewsLine(&appended[i * kSize])) {
      return "news line " + std::to_string(i + 1) + " of the run is no line an editor writes";
    }
  }
  return std::nullopt;
}

std::optional<std::string> NormalEndIsExitCodeZero(const SessionOutcome& outcome) {
  if (!outcome.endedByItself || outcome.exitCode == 0) return std::nullopt;
  return "ended with exit code " + std::to_string(outcome.exitCode) + " on a sound game";
}

std::optional<std::string> ListsTheMissingFile(const SessionOutcome& outcome) {
  if (!outcome.endedByItself) return std::nullopt;
  const std::string row = outcome.console.RowText(2);
  if (row.find(std::string(common::kNukemFileName)) != std::string::npos) return std::nullopt;
  return "the missing file is not listed; row 2 reads \"" + row + "\"";
}

std::optional<std::string> LockedOutBeforeAnyKey(const SessionOutcome& outcome) {
  const std::string lines = " \r\n\xB2\xB1\xB0 Sysop attempted to load up WARDESK during a tournament game!\r\n\r\n";
  if (!outcome.endedByItself || outcome.keysTaken != 0) return "the lock-out waited for a key";
  if (Appended(outcome, kNewsFile) != Bytes(lines.begin(), lines.end())) {
    return "the news log did not get the lock-out's three lines";
  }
  return std::nullopt;
}

const std::string kInsideCheck = "the players inside stand where their base stands";

// The checks every session on the editor's game makes, whichever screen it reached.
std::vector<NamedCheck> EditorGameChecks() {
  std::vector<NamedCheck> checks = {
          {"news lines of one run", NewsLinesOfOneRun},
          {"every player's squadron exists", SquadronsOfPlayersExist},
          {"no two squadrons with one name", SquadronNamesDiffer},
          {"bank records 100 and beyond untouched", BankRecordsBeyondUntouched},
          {"player bytes no screen names", PlayerBytesNoScreenNames},
          {"level counts match the blocks", LevelCountsMatchBlocks},
          {"written monsters in their blocks", WrittenMonstersInTheirBlocks},
          {"monster bytes no screen names", MonsterBytesNoScreenNames},
          {"merged file absent or whole", MergedFileAbsentOrWhole}};
  for (std::vector<NamedCheck> more : {BaseAndWastelandChecks(), MapEditorChecks()}) {
    checks.insert(checks.end(), more.begin(), more.end());
  }
  // The player editor's coordinates move a player wherever the sysop says, inside a base
  // or not: only sessions that start in the base editor are held to this check. Every
  // session is held to the owners: a handle renamed in the player editor reaches the
  // bases only when the player is saved under it.
  std::erase_if(checks, [](const NamedCheck& c) { return c.name == kInsideCheck; });
  return checks;
}

// Every file that appeared under a name no rule of its own names is a map saved under a
// name typed in the map editor (five levels) or a map's listing.
std::optional<std::string> NewFilesAreMapsOrListings(const SessionOutcome& outcome) {
  for (const auto& [name, state] : outcome.after) {
    if (outcome.before.contains(name) || name.ends_with(".TXT") || name == kMergedFileName ||
        name == kMergeLogName || fileio::MatchesDosWildcard("BASE*.TN", name)) {
      continue;
    }
    if (!IsMapFile(name, state.bytes.size())) return name + " appeared and is no map";
  }
  return std::nullopt;
}

GameVariant EditorGameVariant(int weight) {
  GameVariant game{"demo game", weight, EditorGame, EditorFileRules(), EditorGameChecks()};
  game.rules.push_back({"*", FileChange::kAppearedOnly, 0, {}});
  game.checks.push_back({"new files are maps or listings", NewFilesAreMapsOrListings});
  return game;
}

// The demo game with values far wider than the screens expect.
GameVariant DamagedGameVariant(int weight) {
  GameVariant game = EditorGameVariant(weight);
  game.name = "damaged records";
  game.prepare = DamagedEditorGame;
  return game;
}

// The demo game with 100 more maps, copies of one of its own, on a display of 25 rows:
// the file list has three pages to turn, and the full view scrolls.
GameVariant ManyMapsVariant(int weight) {
  GameVariant game = EditorGameVariant(weight);
  game.name = "demo game with 105 maps on 25 rows";
  game.displayRows = 25;
  game.prepare = [](const std::string& dir) {
    EditorGame(dir);
    for (int i = 0; i < 100; ++i) {
      const std::string number = std::to_string(i);
      std::filesystem::copy_file(dir + "/VUVIRED.MAP", dir + "/M" + std::string(3 - number.size(), '0') + number + ".MAP");
    }
  };
  return game;
}

ProgramUnderTest EditorProgram(std::string name) {
  ProgramUnderTest program;
  program.name = std::move(name);
  program.run = [](console::Console& con) { return wardesk::RunEditor(con, {}); };
  // Clicks on menu items and field rows, and the wheel, go in among the keys.
  program.mousePercent = 15;
  program.checks = {{"a normal end is exit code 0", NormalEndIsExitCodeZero}};
  return program;
}

}  // namespace

ProgramUnderTest WardeskUnderTest() {
  ProgramUnderTest program = EditorProgram("wardesk");
  // The main menu's letters, with Esc rare enough that a session stays a while.
  program.keys = {.commandLetters = "BMNPTW",
                  .commands = 30,
                  .digits = 8,
                  .text = 12,
                  .functionKeys = 6,
                  .cursorKeys = 14,
                  .enter = 10,
                  .esc = 3,
                  .yesNo = 8,
                  .controlKeys = 5,
                  .anyCode = 2};
  program.longestSession = 120;
  program.variants = {
      EditorGameVariant(18),
      DamagedGameVariant(2),
      {"a game file missing", 1, GameWithoutNukemFile, {}, {{"lists the missing file", ListsTheMissingFile}}},
      {"tournament lock-out", 1, TournamentGameWithMarker,
       {{kNewsFile, FileChange::kAppendText, 0, {}}},
       {{"locked out before any key", LockedOutBeforeAnyKey}}},
  };
  return program;
}

// Straight into the player editor (the demo game's players and squadrons): its field letters and digits, "+" and "-", the
// function keys of its screens, and numbers and names for the entries they ask.
ProgramUnderTest PlayerEditorUnderTest() {
  ProgramUnderTest program = EditorProgram("wardesk-players");
  // Also with a player loaded: the leader of squadron 7 with a loan and a base, the
  // prisoner, a plain player.
  program.openings = {"x P", "x P F1 \"23\" Enter", "x P F1 \"38\" Enter", "x P F1 \"7\" Enter"};
  program.keys = {.commandLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-",
                  .commands = 30,
                  .digits = 16,
                  .text = 8,
                  .functionKeys = 14,
                  .cursorKeys = 4,
                  .enter = 14,
                  .esc = 2,
                  .yesNo = 10,
                  .controlKeys = 1,
                  .anyCode = 1};
  program.longestSession = 240;
  program.variants = {EditorGameVariant(3), DamagedGameVariant(1)};
  return program;
}

// Straight into the monster editor: its field letters, "+" and "-", load, add, erase,
// save and the merger on the function keys, and the merge source's one-letter name.
ProgramUnderTest MonsterEditorUnderTest() {
  ProgramUnderTest program = EditorProgram("wardesk-monsters");
  // Also with a monster of level 0, 2 or 6 loaded, at the merger's file question, and
  // at its last question with the merge source chosen.
  program.openings = {"x M", "x M F1 \"5\" Enter", "x M F1 \"55\" Enter", "x M F1 \"255\" Enter",
                      "x M F5 Y", "x M F5 Y \"" + std::string(kMergeSourceName) + "\" Enter"};
  program.keys = {.commandLetters = "ABCDEFGHIJKLMN+-",
                  .commands = 30,
                  .digits = 16,
                  .text = 6,
                  .functionKeys = 14,
                  .cursorKeys = 4,
                  .enter = 16,
                  .esc = 2,
                  .yesNo = 12,
                  .controlKeys = 1,
                  .anyCode = 1};
  program.longestSession = 240;
  program.variants = {EditorGameVariant(3), DamagedGameVariant(1)};
  return program;
}

// Straight into the base editor (with a base loaded now and then) or the wasteland
// editor: their field letters, "+" and "-", the function keys, numbers and names.
ProgramUnderTest BaseEditorUnderTest() {
  ProgramUnderTest program = EditorProgram("wardesk-bases");
  program.openings = {"x B", "x B F1 \"1\" Enter", "x B F1 \"12\" Enter", "x W"};
  GameVariant game = EditorGameVariant(1);
  for (const NamedCheck& check : BaseAndWastelandChecks()) {
    if (check.name == kInsideCheck) game.checks.push_back(check);
  }
  program.keys = {.commandLetters = "ABCDEFGHIJKLM+-",
                  .commands = 30,
                  .digits = 16,
                  .text = 6,
                  .functionKeys = 12,
                  .cursorKeys = 4,
                  .enter = 14,
                  .esc = 2,
                  .yesNo = 12,
                  .controlKeys = 1,
                  .anyCode = 1};
  program.longestSession = 240;
  program.variants = {game};
  return program;
}

// Straight into the map editor, now and then with the first map of the list loaded and
// its window open: function keys, the cursor pad, the terrain letters and digits.
ProgramUnderTest MapEditorUnderTest() {
  ProgramUnderTest program = EditorProgram("wardesk-maps");
  // The file list's pages and its typed name among the openings.
  program.openings = {"x T", "x T F1 Enter", "x T F1 Right Enter F2", "x T F1 PgDn", "x T F1 N", "x T F1 Enter F5"};
  program.keys = {.commandLetters = "ABCDEFGHIJKLMNOPQ+-",
                  .commands = 24,
                  .digits = 10,
                  .text = 4,
                  .functionKeys = 12,
                  .cursorKeys = 24,
                  .enter = 10,
                  .esc = 2,
                  .yesNo = 10,
                  .controlKeys = 1,
                  .anyCode = 1};
  program.longestSession = 240;
  program.variants = {EditorGameVariant(1), ManyMapsVariant(1)};
  return program;
}

}  // namespace randomkeys
