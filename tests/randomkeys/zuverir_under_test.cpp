// The tournament program under random keys and mouse reports: its menus, the settings
// form and its path tests, the batch files, initialising and de-initialising, on a demo
// game and on one that a tournament already runs in.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "common/name_tables.h"
#include "console/scripted_backend.h"
#include "gamecheck/rules.h"
#include "fileio/dos_path.h"
#include "gamedata/news_log.h"
#include "gamedata/player_record.h"
#include "tests/randomkeys/library_rules.h"
#include "tests/randomkeys/program_under_test.h"
#include "tests/support/temp_dir.h"
#include "tests/zuverir/zuverir_session.h"
#include "tools/tarnworld/demo_world.h"
#include "zuverir/tournament_state.h"
#include "zuverir/zuverir_config.h"
#include "zuverir/zuverir_program.h"

namespace randomkeys {

namespace {

using Bytes = std::vector<std::uint8_t>;

const std::string kSettingsFile(zuverir::kZuverirFileName);
const std::string kMarker(zuverir::kTournamentMarker);
const std::string kTournamentFile(zuverir::kTournamentFileName);
const std::string kPlayerFile(common::kUserFileName);
// Drive C is a directory beside the game's (a prepared game holds files only), named
// after it with this ending; it holds the default directories of the settings.
constexpr const char* kDriveCEnding = ".C";
// The one byte of the player file the program writes: the flag in record 0.
constexpr gamedata::FieldSpec kTournamentFlagField[] = {gamedata::UserControlRecord::kTournamentFlag.spec};

// Maps drive C for a run in the game directory.
void MapDriveC() {
  fileio::DriveMap drives;
  drives.drives['C'] = std::filesystem::current_path().string() + kDriveCEnding;
  fileio::SetDriveMap(drives);
}

// A demo game with the settings file of an earlier start.
void DemoGame(const std::string& dir) {
  worldgen::WriteDemoWorld(dir, {});
  for (const std::string& sub : zuvertest::kDefaultDirectories) {
    std::filesystem::create_directories(dir + kDriveCEnding + "/" + sub);
  }
  testsupport::ScopedCurrentDir here(dir);
  zuverir::LoadZuverirFile();
}

// The same, a tournament initialised by the program itself.
void TournamentGame(const std::string& dir) {
  DemoGame(dir);
  testsupport::ScopedCurrentDir here(dir);
  MapDriveC();
  console::ScriptedBackend backend;
  const int exitCode = zuvertest::RunZuverirSession(
      dir, backend, zuvertest::Script(zuvertest::kInitializeKeys).Keys(zuvertest::kLeaveKeys));
  fileio::SetDriveMap({});
  if (exitCode != 0 || !std::filesystem::exists(dir + "/" + kMarker)) {
    throw std::runtime_error("cannot initialise a tournament in " + dir);
  }
}

const Bytes* FileBytesOf(const GameFiles& files, const std::string& name) {
  const auto found = files.find(name);
  return found == files.end() || found->second.directory ? nullptr : &found->second.bytes;
}

// The file as the program leaves it: the one it found, or the twelve bare values of a
// save, each line ended, none longer than a value may be, no comment and no small letter.
std::optional<std::string> SettingsWholeAndReadable(const SessionOutcome& outcome) {
  const Bytes* after = FileBytesOf(outcome.after, kSettingsFile);
  if (after == nullptr) return kSettingsFile + " is gone";
  if (const Bytes* before = FileBytesOf(outcome.before, kSettingsFile); before != nullptr && *after == *before) {
    return std::nullopt;
  }
  const std::string text(after->begin(), after->end());
  std::size_t lines = 0;
  for (std::size_t at = 0; at < text.size(); ++lines) {
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) return "line " + std::to_string(lines + 1) + " has no line end";
    const std::string line = text.substr(at, end - at);
    if (line.size() > zuverir::kMaxValueLength || line.find('|') != std::string::npos ||
        std::any_of(line.begin(), line.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
      return "line " + std::to_string(lines + 1) + " is no saved value: \"" + line + "\"";
    }
    at = end + 2;
  }
  if (lines != static_cast<std::size_t>(zuverir::kConfigItemCount)) return std::to_string(lines) + " lines, not 12";
  return std::nullopt;
}

// Whenever the program waits for input, an initialise or de-initialise is finished or
// not begun: the flag, the marker and the tournament file are all there or all gone (the
// health-check library's rule).
std::optional<std::string> FlagAndMarkerAgree(const SessionOutcome& outcome) {
  const Bytes* players = FileBytesOf(outcome.after, kPlayerFile);
  if (players == nullptr || players->size() < gamedata::kPlayerRecordSize) return kPlayerFile + " lost record 0";
  return FirstFinding(gamecheck::kTournamentAgrees, ImageOf(outcome.after));
}

std::optional<std::string> NormalEndIsExitCodeZero(const SessionOutcome& outcome) {
  if (!outcome.endedByItself || outcome.exitCode == 0) return std::nullopt;
  return "ended with exit code " + std::to_string(outcome.exitCode);
}

}  // namespace

ProgramUnderTest ZuverirUnderTest() {
  ProgramUnderTest program;
  program.name = "zuverir";
  // Menus move with the cursor keys and choose with Enter; C goes on at a warning, Y and
  // N answer the questions; Esc is rare enough that a session gets into the forms.
  program.keys = {.commandLetters = "CYN",
                  .commands = 10,
                  .digits = 3,
                  .text = 10,
                  .functionKeys = 4,
                  .cursorKeys = 30,
                  .enter = 22,
                  .esc = 6,
                  .yesNo = 6,
                  .controlKeys = 2,
                  .anyCode = 2};
  program.mousePercent = 25;
  program.longestSession = 80;
  program.run = [](console::Console& con) {
    MapDriveC();
    const int exitCode = zuverir::RunZuverir(con, {});
    fileio::SetDriveMap({});
    return exitCode;
  };
  program.checks = {{"a normal end is exit code 0", NormalEndIsExitCodeZero},
                    {"ZUVERIR.DAT whole and readable", SettingsWholeAndReadable},
                    {"the flag and the marker agree", FlagAndMarkerAgree}};

  const std::vector<FileRule> rules = {
      {kSettingsFile, FileChange::kWholeFile, 0, {}},
      {"TARNTOUR.BAT", FileChange::kWholeFile, 0, {}},
      {kMarker, FileChange::kWholeFile, 0, {}},
      {kTournamentFile, FileChange::kWholeFile, 0, {}},
      {std::string(common::kFrontierFileName), FileChange::kAppendRecords, gamedata::kNewsRecordSize, {}},
      {kPlayerFile, FileChange::kRecordsInPlace, gamedata::kPlayerRecordSize, kTournamentFlagField},
  };
  program.variants = {{"demo game", 3, DemoGame, rules, {}}, {"tournament game", 1, TournamentGame, rules, {}}};
  return program;
}

}  // namespace randomkeys
