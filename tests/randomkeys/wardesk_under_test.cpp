// The editor under random keys: start-up with its guards, the title screen, the main
// menu and the exit with its news lines, on a sound demo game, on a game that lacks a
// file, and on a tournament game whose marker another tool hid.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "common/name_tables.h"
#include "gamedata/news_log.h"
#include "gamedata/player_record.h"
#include "gamedata/ship_record.h"
#include "tests/randomkeys/program_under_test.h"
#include "tools/tarnworld/demo_world.h"
#include "wardesk/shell/editor_program.h"

namespace randomkeys {

namespace {

using Bytes = std::vector<std::uint8_t>;

const std::string kNewsFile(common::kFrontierFileName);
const std::string kShipFile(common::kShipFileName);

// The game's files group-writable, as a BBS install keeps them, so that a file the
// editor replaces is seen to keep its mode.
void DemoGame(const std::string& dir) {
  worldgen::WriteDemoWorld(dir, {});
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    ::chmod(entry.path().c_str(), 0664);
  }
}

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

// The news lines of one run: three at the start once the title screen took its key,
// two more at a normal end.
std::optional<std::string> NewsLinesOfOneRun(const SessionOutcome& outcome) {
  const std::pair<char, std::string_view> lines[] = {
      {'D', ""}, {'S', "EDITING : Loading Editor for TARN"}, {'S', " "}, {'S', "EDITING : Editing Complete"}, {'D', ""}};
  const std::size_t expected = outcome.endedByItself ? 5 : (outcome.keysTaken == 0 ? 0 : 3);
  const Bytes appended = Appended(outcome, kNewsFile);
  if (appended.size() != expected * gamedata::kNewsRecordSize) {
    return std::to_string(appended.size()) + " bytes appended to the news log, not " + std::to_string(expected) +
           " lines";
  }
  for (std::size_t i = 0; i < expected; ++i) {
    const auto record = NewsRecordOf(lines[i].first, lines[i].second);
    const auto at = appended.begin() + static_cast<std::ptrdiff_t>(i * gamedata::kNewsRecordSize);
    // The kind and the text as far as its length byte says; the bytes behind are not named.
    const std::size_t significant = 2 + record.bytes[1];
    if (!std::equal(record.bytes.begin(), record.bytes.begin() + static_cast<std::ptrdiff_t>(significant), at)) {
      return "news line " + std::to_string(i + 1) + " of the run is not \"" + std::string(lines[i].second) + "\"";
    }
  }
  return std::nullopt;
}

// No screen of the editor changes the ship record yet: it goes back as it was read.
std::optional<std::string> ShipRecordAsRead(const SessionOutcome& outcome) {
  if (outcome.after.at(kShipFile).bytes == outcome.before.at(kShipFile).bytes) return std::nullopt;
  return "the ship record changed";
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

}  // namespace

ProgramUnderTest WardeskUnderTest() {
  ProgramUnderTest program;
  program.name = "wardesk";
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
  program.run = [](console::Console& con) { return wardesk::RunEditor(con, {}); };
  program.checks = {{"a normal end is exit code 0", NormalEndIsExitCodeZero}};

  const std::vector<FileRule> startAndEnd = {
      {kNewsFile, FileChange::kAppendRecords, gamedata::kNewsRecordSize, {}},
      {kShipFile, FileChange::kRecordsInPlace, gamedata::kShipRecordSize, gamedata::kShipLayout},
  };
  program.variants = {
      {"demo game", 18, DemoGame, startAndEnd,
       {{"news lines of one run", NewsLinesOfOneRun}, {"ship record as read", ShipRecordAsRead}}},
      {"a game file missing", 1, GameWithoutNukemFile, {}, {{"lists the missing file", ListsTheMissingFile}}},
      {"tournament lock-out", 1, TournamentGameWithMarker,
       {{kNewsFile, FileChange::kAppendText, 0, {}}},
       {{"locked out before any key", LockedOutBeforeAnyKey}}},
  };
  return program;
}

}  // namespace randomkeys
