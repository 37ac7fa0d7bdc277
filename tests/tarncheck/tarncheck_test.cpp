// tarncheck on demo game directories, whole and damaged, run in-process through the
// program frame as the program runs.
#include "tarncheck/tarncheck.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "fileio/dos_attributes.h"
#include "fileio/exit_codes.h"
#include "frame/program_frame.h"
#include "gamedata/base_record.h"
#include "gamedata/player_record.h"
#include "maps/map_level.h"
#include "tarncheck/arguments.h"
#include "tarncheck/game_image_reader.h"
#include "tarncheck/report_lines.h"
#include "tests/gridsplit/captured_output.h"
#include "tests/support/captured_stderr.h"
#include "tests/support/file_steps.h"
#include "tests/support/temp_dir.h"
#include "tools/tarnworld/demo_world.h"

namespace tarncheck {
namespace {

using testsupport::TempDir;

// What one run printed, frame lines included, and how it ended.
struct Outcome {
  int exitCode = -1;
  std::string text;
};

Outcome RunIn(const std::string& dir, const std::vector<std::string>& args, bool colour = false) {
  testsupport::ScopedCurrentDir here(dir);
  std::string report;
  testsupport::CapturedOutput frameLines(colour);
  Outcome run;
  run.exitCode = frame::RunProgram(
      args, frameLines.out, TarncheckBody({[&report](std::string_view bytes) { report += bytes; }, colour}));
  run.text = report + frameLines.Finished();
  return run;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// Sets one byte of a file of the game.
void Poke(const TempDir& game, const std::string& file, std::size_t offset, std::uint8_t value) {
  std::vector<std::uint8_t> bytes = game.ReadFile(file);
  ASSERT_LT(offset, bytes.size()) << file;
  bytes[offset] = value;
  game.WriteFile(file, bytes);
}

class TarncheckTest : public ::testing::Test {
 protected:
  TarncheckTest() { worldgen::WriteDemoWorld(game.Path(), {}); }
  TempDir game;
};

TEST(TarncheckArguments, OptionsAndTheDirectoryInAnyOrder) {
  struct Case {
    std::vector<std::string> params;
    bool help, quiet;
    std::string dir;  // "" for none
    bool refused;
  };
  const std::vector<Case> cases = {
      {{}, false, false, "", false},
      {{"/srv/tarn"}, false, false, "/srv/tarn", false},
      {{"-q", "G:\\TARN\\"}, false, true, "G:\\TARN\\", false},
      {{"G:\\TARN\\", "--quiet"}, false, true, "G:\\TARN\\", false},
      {{"--help"}, true, false, "", false},
      {{"--", "-odd"}, false, false, "-odd", false},
      {{"-"}, false, false, "-", false},  // a lone dash is a name, not an option
      {{"--verbose"}, false, false, "", true},
      {{"one", "two"}, false, false, "one", true},
  };
  for (const Case& c : cases) {
    const Arguments args = ParseArguments(c.params);
    const std::string shown = ::testing::PrintToString(c.params);
    EXPECT_EQ(!args.error.empty(), c.refused) << shown;
    if (c.refused) continue;
    EXPECT_EQ(args.help, c.help) << shown;
    EXPECT_EQ(args.quiet, c.quiet) << shown;
    EXPECT_EQ(args.gameDir.value_or(""), c.dir) << shown;
  }
}

TEST(TarncheckColour, OnlyATerminalThatShowsColourGetsIt) {
  EXPECT_TRUE(WantsColour(true, "xterm-256color", nullptr));
  EXPECT_TRUE(WantsColour(true, "screen", ""));  // an empty NO_COLOR asks for nothing
  EXPECT_FALSE(WantsColour(false, "xterm", nullptr));
  EXPECT_FALSE(WantsColour(true, "dumb", nullptr));
  EXPECT_FALSE(WantsColour(true, nullptr, nullptr));
  EXPECT_FALSE(WantsColour(true, "xterm", "1"));
}

TEST(TarncheckLines, PlaceWhatAndMendPlainOrColouredAndResetBeforeTheLineEnd) {
  const gamecheck::Finding squadron{"USERFILE.TN", 12, "Squadron 7 does not exist.",
                                    "wardesk: Players, record 12, S (squadron)"};
  EXPECT_EQ(FindingLine(squadron, false),
            "USERFILE.TN record 12: Squadron 7 does not exist. Mend: wardesk: Players, record 12, S (squadron)\n");
  const std::string coloured = FindingLine(squadron, true);
  EXPECT_EQ(coloured,
            "\x1b[1;36mUSERFILE.TN record 12:\x1b[0m Squadron 7 does not exist. "
            "\x1b[2mMend: wardesk: Players, record 12, S (squadron)\x1b[0m\n");

  // The whole file has no record; a finding without a mend has none either; a control
  // byte of a damaged handle is shown as its glyph, never sent to the terminal.
  EXPECT_EQ(FindingLine({"NUKEM.TN", -1, "missing", ""}, false), "NUKEM.TN: missing.\n");
  EXPECT_EQ(FindingLine({"BANK.TN", 3, "Account of \x1b[2J\x82MIL.", ""}, false),
            "BANK.TN record 3: Account of \u2190[2J\u00e9MIL.\n");

  EXPECT_EQ(CountLine(0, false), "No findings: the game directory is sound.\n");
  EXPECT_EQ(CountLine(1, false), "1 finding.\n");
  EXPECT_EQ(CountLine(12, false), "12 findings.\n");
  EXPECT_EQ(CountLine(12, true), "\x1b[1;33m12 findings.\x1b[0m\n");
}

TEST(TarncheckNames, DosNamesOnly) {
  for (const char* name : {"USERFILE.TN", "base12lg.tn", "A", "TNCONFIG.DAT", "X_1-$.~{}", "PRISONS.MAP"}) {
    EXPECT_TRUE(IsDosFileName(name)) << name;
  }
  for (const char* name : {"", ".TN", "USERFILE.", "TOOLONGNAME.TN", "A.TOOL", "A.B.C", "has space.tn",
                           "\xc3\xa9T\xc3\xa9.TN", "a+b.tn", "backup.tar.gz"}) {
    EXPECT_FALSE(IsDosFileName(name)) << name;
  }
}

// The image holds the files the checks judge, and the files of a map's size, which hold a
// place in the Terrain Editor's file list; other files are not read.
TEST_F(TarncheckTest, TheImageHoldsTheJudgedFilesByTheirUpperCaseNames) {
  game.WriteFile("notes.txt", std::string("sysop notes"));
  game.WriteFile("README.markdown", std::string("not a DOS name"));
  game.WriteFile("kessarn.map", std::string("an older copy"));
  game.WriteFile("OLDMAP.BAK", game.ReadFile("KESSARN.MAP"));
  std::filesystem::create_directory(game.File("OLDMAPS"));
  std::filesystem::create_symlink(game.File("VUVIRED.MAP"), game.File("VUCOPY.MAP"));

  const gamecheck::GameImage image = ReadGameImage(game.Path() + "/");
  EXPECT_EQ(image.at("USERFILE.TN"), game.ReadFile("USERFILE.TN"));
  EXPECT_EQ(image.at("VUCOPY.MAP"), game.ReadFile("VUVIRED.MAP"));
  EXPECT_EQ(image.at("OLDMAP.BAK"), game.ReadFile("KESSARN.MAP"));
  // Of two spellings the resolver takes the lowest in byte order, "KESSARN.MAP".
  EXPECT_EQ(image.at("KESSARN.MAP"), game.ReadFile("KESSARN.MAP"));
  // Only the presence of the news log and a base's log file is judged.
  EXPECT_TRUE(image.at("FRONTIER.TN").empty());
  EXPECT_TRUE(image.at("BASE9LG.TN").empty());
  for (const char* unread : {"NOTES.TXT", "README.MARKDOWN", "OLDMAPS", "TNCONFIG.DAT", "FAME.DAT", "SUPPLY.TN"}) {
    EXPECT_EQ(image.count(unread), 0u) << unread;
  }
}

// The directory is listed once and each file it reads costs what reading it at all
// costs: one open, whose own look gives the size, a read and the one that finds the end
// (as cat reads), and one close. Nothing is looked at twice, and nothing is written.
TEST_F(TarncheckTest, EachFileReadCostsOneOpenOneLookOneReadAndOneClose) {
  testsupport::StepRecorder recorder;
  {
    testsupport::ArmedFileSteps armed(recorder);
    EXPECT_FALSE(ReadGameImage(game.Path() + "/").empty());
  }
  std::map<std::string, std::map<fileio::FileStep, int>> perFile;
  int listings = 0;
  for (const testsupport::RecordedStep& step : recorder.Steps()) {
    if (step.step == fileio::FileStep::kReadDirectory) {
      ++listings;
    } else {
      ++perFile[step.path][step.step];
    }
    EXPECT_FALSE(step.forWriting) << testsupport::Describe(step);
  }
  EXPECT_EQ(listings, 1);
  EXPECT_GE(perFile.size(), 30u);
  for (const auto& [path, steps] : perFile) {
    std::map<fileio::FileStep, int> seen = steps;
    EXPECT_LE(seen[fileio::FileStep::kRead], 2) << path;  // none for a file judged by its presence
    seen.erase(fileio::FileStep::kRead);
    const std::map<fileio::FileStep, int> once = {
        {fileio::FileStep::kOpen, 1}, {fileio::FileStep::kSize, 1}, {fileio::FileStep::kClose, 1}};
    EXPECT_EQ(seen, once) << path;
  }
}

// Files of many gigabytes (sparse: they cost no disk) are read no further than the bound
// of their kind: the check ends with a finding for each file too long, and the memory
// it takes stays small. The run is a child process, so that its peak memory is its own;
// outside the address sanitizer, which reserves much address space, the child may not
// even reserve more than 1 GB.
TEST_F(TarncheckTest, HugeFilesAreReadOnlyUpToTheirBound) {
  constexpr off_t kEightGigabytes = off_t{8} << 30;
  for (const char* name : {"BACKUP.ZIP", "USERFILE.TN", "KESSARN.MAP", "BASE9.TN", "MESSAGES.TN", "FRONTIER.TN"}) {
    if (!std::filesystem::exists(game.File(name))) game.WriteFile(name, std::string());
    ASSERT_EQ(::truncate(game.File(name).c_str(), kEightGigabytes), 0) << name;
  }
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
#if !defined(__SANITIZE_ADDRESS__)
    const rlimit limit{rlim_t{1} << 30, rlim_t{1} << 30};
    ::setrlimit(RLIMIT_AS, &limit);
#endif
    int code = 99;
    try {
      code = RunIn(game.Path(), {game.Path()}).exitCode;
    } catch (...) {
    }
    ::_exit(code);
  }
  int status = 0;
  rusage usage{};
  ASSERT_EQ(::wait4(child, &status, 0, &usage), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), kFindings);
  EXPECT_LT(usage.ru_maxrss, 400L * 1024) << "peak resident KiB";  // the bounds read are 120 MB at most

  const Outcome run = RunIn(game.Path(), {game.Path()});
  const std::string tail = ", the most a file of its kind holds: the rest is not read. Mend: no editor command mends "
                           "it: copy it from a backup";
  EXPECT_EQ(Lines(run.text), (std::vector<std::string>{"BASE9.TN: longer than 101 records of 13 bytes" + tail,
                                                        "KESSARN.MAP: longer than 5 levels of 750 bytes" + tail,
                                                        "MESSAGES.TN: longer than 65535 records of 1705 bytes" + tail,
                                                        "USERFILE.TN: longer than 101 records of 300 bytes" + tail,
                                                        "4 findings."}));
}

TEST_F(TarncheckTest, ASoundGameHasNoFindings) {
  const Outcome run = RunIn(game.Path(), {game.Path()});
  EXPECT_EQ(run.exitCode, kSound);
  EXPECT_EQ(run.text, "No findings: the game directory is sound.\n");

  TempDir full;  // every slot in use, 100 maps
  worldgen::WorldOptions options;
  options.full = true;
  worldgen::WriteDemoWorld(full.Path(), options);
  const Outcome fullRun = RunIn(full.Path(), {full.Path()});
  EXPECT_EQ(fullRun.exitCode, kSound);
  EXPECT_EQ(fullRun.text, "No findings: the game directory is sound.\n");
}

// --json gives the same findings as the lines, one object each, and the same exit code.
TEST_F(TarncheckTest, JsonGivesTheFindingsAsOneDocument) {
  Poke(game, "USERFILE.TN", 2 * gamedata::kPlayerRecordSize + 175, 3);
  Poke(game, "MONSTERS.DAT", 45, 0);
  const Outcome lines = RunIn(game.Path(), {game.Path()});
  const Outcome json = RunIn(game.Path(), {"--json", game.Path()});
  EXPECT_EQ(json.exitCode, lines.exitCode);
  const nlohmann::json document = nlohmann::json::parse(json.text);
  const std::vector<std::string> text = Lines(lines.text);
  ASSERT_EQ(document["count"], text.size() - 1);
  ASSERT_EQ(document["findings"].size(), text.size() - 1);
  for (std::size_t k = 0; k + 1 < text.size(); ++k) {
    const nlohmann::json& finding = document["findings"][k];
    gamecheck::Finding back{finding["file"], finding["record"].is_null() ? -1 : finding["record"].get<int>(),
                            finding["what"], finding["mend"]};
    EXPECT_EQ(FindingLine(back, false), text[k] + "\n");
  }
  EXPECT_EQ(nlohmann::json::parse(RunIn(game.Path(), {"--json", "--quiet", game.Path()}).text)["count"],
            text.size() - 1);
}

// The directory the configuration names is checked when none is named, from wherever
// the configuration is; without one the run ends as the editor's does, with a line why.
TEST_F(TarncheckTest, WithoutADirectoryTheConfigurationNamesIt) {
  TempDir elsewhere;
  std::filesystem::copy_file(game.File("TNCONFIG.DAT"), elsewhere.File("TNCONFIG.DAT"));
  std::filesystem::remove(game.File("MONSTERS.DAT"));
  const Outcome run = RunIn(elsewhere.Path(), {});
  EXPECT_EQ(run.exitCode, kFindings);
  EXPECT_TRUE(run.text.starts_with("MONSTERS.DAT")) << run.text;

  TempDir empty;
  const Outcome lost = RunIn(empty.Path(), {});
  EXPECT_EQ(lost.exitCode, fileio::exit_code::kConfigNotFound);
  EXPECT_EQ(lost.text, "TNCONFIG.DAT is not in the current directory: name the game directory, tarncheck GAMEDIR\n");

  empty.WriteFile("TNCONFIG.DAT", std::string("TOO SHORT\r\n"));
  const Outcome bad = RunIn(empty.Path(), {});
  EXPECT_EQ(bad.exitCode, fileio::exit_code::kConfigTooFewEntries);
  EXPECT_NE(bad.text.find("TNCONFIG.DAT cannot be read"), std::string::npos) << bad.text;
}

// A tournament game's marker "OW1.DOS" and the tournament program's settings live where
// the game is run, as the editor's lock-out sees them: beside TNCONFIG.DAT when that names
// the game directory, else in the directory named; the marker counts only when hidden.
TEST_F(TarncheckTest, TheTournamentMarkerIsLookedForWhereTheGameIsRun) {
  Poke(game, "USERFILE.TN", 193, 1);
  game.WriteFile("ZUVERIR.TN", std::string("\x0f\x11Tarnhold Tournament File\r\n"));
  TempDir runHere;
  std::filesystem::copy_file(game.File("TNCONFIG.DAT"), runHere.File("TNCONFIG.DAT"));
  const auto makeMarker = [](const TempDir& dir, bool hidden) {
    dir.WriteFile("OW1.DOS", std::string());
    fileio::SetHidden(dir.File("OW1.DOS"), hidden);
  };
  const std::string missing =
      "USERFILE.TN record 0: the tournament flag is set, but OW1.DOS is missing. Mend: zuverir: Initialize "
      "Tournament Game or Deinitialize Tournament Game, whichever the game is in";

  makeMarker(game, true);  // in the game directory, but the game is run from elsewhere
  Outcome run = RunIn(runHere.Path(), {});
  EXPECT_EQ(run.exitCode, kFindings);
  EXPECT_EQ(Lines(run.text), (std::vector<std::string>{missing, "1 finding."}));
  EXPECT_EQ(RunIn(runHere.Path(), {game.Path()}).exitCode, kSound);  // named: its own marker counts

  makeMarker(runHere, false);
  EXPECT_EQ(Lines(RunIn(runHere.Path(), {}).text), (std::vector<std::string>{missing, "1 finding."}));
  makeMarker(runHere, true);
  run = RunIn(runHere.Path(), {});
  EXPECT_EQ(run.exitCode, kSound) << run.text;

  runHere.WriteFile("ZUVERIR.DAT", std::string("UNKNOWN BBS"));  // cut inside its line
  run = RunIn(runHere.Path(), {});
  EXPECT_EQ(run.exitCode, kFindings);
  EXPECT_TRUE(run.text.starts_with("ZUVERIR.DAT: its last line has no line end")) << run.text;
}

TEST_F(TarncheckTest, ADirectoryOnAMappedDrive) {
  const Outcome run = RunIn(game.Path(), {"--drive", "G:=" + game.Path(), "G:\\"});
  EXPECT_EQ(run.exitCode, kSound) << run.text;
  const Outcome unmapped = RunIn(game.Path(), {"H:\\TARN"});
  EXPECT_EQ(unmapped.exitCode, 3);
  EXPECT_NE(unmapped.text.find("Run-time error 3"), std::string::npos) << unmapped.text;
  EXPECT_NE(unmapped.text.find("Drive H: is not mapped"), std::string::npos) << unmapped.text;
}

TEST_F(TarncheckTest, AMissingDirectoryIsPathNotFound) {
  const Outcome run = RunIn(game.Path(), {game.File("NOSUCH")});
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_EQ(Lines(run.text).size(), 1u) << run.text;
  EXPECT_TRUE(run.text.starts_with("Run-time error 3 ")) << run.text;
}

// Every finding is one line that starts with its file; the count comes last, or alone.
TEST_F(TarncheckTest, FindingsOneALineThenTheCountOrTheCountAlone) {
  std::filesystem::remove(game.File("MONSTERS.DAT"));
  std::filesystem::remove(game.File("BASES.TN"));
  const Outcome run = RunIn(game.Path(), {game.Path()});
  EXPECT_EQ(run.exitCode, kFindings);
  const std::vector<std::string> lines = Lines(run.text);
  ASSERT_GE(lines.size(), 3u) << run.text;
  const std::string count = std::to_string(lines.size() - 1) + " findings.";
  EXPECT_EQ(lines.back(), count);
  bool monsters = false, bases = false;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    EXPECT_EQ(lines[i].find('\x1b'), std::string::npos) << lines[i];
    monsters = monsters || lines[i].starts_with("MONSTERS.DAT");
    bases = bases || lines[i].starts_with("BASES.TN");
  }
  EXPECT_TRUE(monsters && bases) << run.text;

  const Outcome quiet = RunIn(game.Path(), {"--quiet", game.Path()});
  EXPECT_EQ(quiet.exitCode, kFindings);
  EXPECT_EQ(quiet.text, count + "\n");

  // On a terminal: the same lines, each coloured and reset before its end.
  const Outcome coloured = RunIn(game.Path(), {game.Path()}, true);
  const std::vector<std::string> colouredLines = Lines(coloured.text);
  ASSERT_EQ(colouredLines.size(), lines.size());
  for (const std::string& line : colouredLines) {
    EXPECT_TRUE(line.starts_with("\x1b[")) << line;
    EXPECT_TRUE(line.ends_with("\x1b[0m")) << line;
  }
}

// Neither a byte nor a modification time of anything in the directory changes, nor the
// directory's own: nothing is written, created, renamed or erased.
TEST_F(TarncheckTest, TheDirectoryIsLeftExactlyAsItWas) {
  std::filesystem::remove(game.File("BASES.TN"));  // findings too, not only a sound game
  using Stamp = std::tuple<std::vector<std::uint8_t>, std::int64_t, std::int64_t, unsigned>;
  const auto stamps = [this] {
    std::map<std::string, Stamp> all;
    for (const auto& entry : std::filesystem::directory_iterator(game.Path())) {
      struct stat st {};
      EXPECT_EQ(::lstat(entry.path().c_str(), &st), 0);
      const std::string name = entry.path().filename().string();
      all[name] = {game.ReadFile(name), st.st_mtim.tv_sec, st.st_mtim.tv_nsec, st.st_mode};
    }
    struct stat dir {};
    EXPECT_EQ(::stat(game.Path().c_str(), &dir), 0);
    all["."] = {{}, dir.st_mtim.tv_sec, dir.st_mtim.tv_nsec, dir.st_mode};
    return all;
  };
  const auto before = stamps();
  EXPECT_EQ(RunIn(game.Path(), {}).exitCode, kFindings);
  EXPECT_EQ(RunIn(game.Path(), {"--quiet", game.Path()}).exitCode, kFindings);
  EXPECT_TRUE(stamps() == before);
}

// Damage of a few bytes in a demo game written to disk: each kind is found with its line.
// In the demo game player 2 belongs to no squadron, squadron 3 is empty, base 9 is owned
// by a player and KESSARN.MAP has its Complex at (10,7) of level 1.
TEST(TarncheckDamage, EachKindIsFoundWithItsLine) {
  struct Damage {
    const char* label;
    std::function<void(const TempDir&)> make;
    std::vector<std::string> lines;  // the findings, then the count
  };
  const std::vector<Damage> cases = {
      {"a member of an empty squadron",
       [](const TempDir& game) { Poke(game, "USERFILE.TN", 2 * gamedata::kPlayerRecordSize + 175, 3); },
       {"USERFILE.TN record 2: squadron byte 3, but squadron 3 is empty. "
        "Mend: wardesk: Player Editor, F1 Load Player 2, V (Squadron #)",
        "1 finding."}},
      {"a level counting no monster", [](const TempDir& game) { Poke(game, "MONSTERS.DAT", 45, 0); },
       {"MONSTERS.DAT record 0: no monster of level 1 counted. "
        "Mend: wardesk: Monster Editor, F3 Add Monster on level 1, F4 Save",
        "1 finding."}},
      {"a base owned by no player",
       [](const TempDir& game) { Poke(game, "BASES.TN", 9 * gamedata::kBaseRecordSize + 33, '#'); },
       {"BASES.TN record 9: owned by \"#EXADECIMAL\", who is no player. "
        "Mend: wardesk: Base Editor, F1 Load Base 9, B (Owner)",
        "1 finding."}},
      {"a base's data file gone", [](const TempDir& game) { std::filesystem::remove(game.File("BASE9.TN")); },
       {"BASES.TN record 9: its data file BASE9.TN is missing. "
        "Mend: wardesk: Base Editor, F1 Load Base 9, F4 Save Base writes a new one",
        "1 finding."}},
      {"a map without its Complex",
       [](const TempDir& game) { Poke(game, "KESSARN.MAP", maps::LevelOffset(1) + maps::CellIndex(10, 7), 6); },
       {"KESSARN.MAP level 1: no Complex on level 1. Mend: wardesk: Terrain Editor, F1 Load Map KESSARN.MAP, "
        "F2 Edit Map, place the Complex, F4 Save Map",
        "1 finding."}},
      {"the player file cut inside a record",
       [](const TempDir& game) { std::filesystem::resize_file(game.File("USERFILE.TN"), 30200); },
       {"USERFILE.TN: 30200 bytes is no whole number of 300-byte records. "
        "Mend: no editor command mends it: copy it from a backup",
        "1 finding."}},
      {"the tournament flag set without a tournament", [](const TempDir& game) { Poke(game, "USERFILE.TN", 193, 1); },
       {"USERFILE.TN record 0: the tournament flag is set, but OW1.DOS is missing. Mend: zuverir: Initialize "
        "Tournament Game or Deinitialize Tournament Game, whichever the game is in",
        "USERFILE.TN record 0: the tournament flag is set, but ZUVERIR.TN is missing. Mend: zuverir: Initialize "
        "Tournament Game or Deinitialize Tournament Game, whichever the game is in",
        "2 findings."}},
  };
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir game;
    worldgen::WriteDemoWorld(game.Path(), {});
    c.make(game);
    const Outcome run = RunIn(game.Path(), {game.Path()});
    EXPECT_EQ(run.exitCode, kFindings);
    EXPECT_EQ(Lines(run.text), c.lines);
  }
}

TEST_F(TarncheckTest, HelpAndRefusedCommandLines) {
  const Outcome help = RunIn(game.Path(), {"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.text.find("Usage: tarncheck [--drive X:=DIR]... [--quiet] [--json] [GAMEDIR]"), std::string::npos);

  EXPECT_NE(help.text.find("--version"), std::string::npos);
  const Outcome version = RunIn(game.Path(), {"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.text.rfind("tarncheck (Tarnhold Wars sysop tools) ", 0), 0u) << version.text;

  // Refused on standard error, where a batch file's redirected report does not take it.
  const testsupport::CapturedStderr errors;
  const Outcome unknown = RunIn(game.Path(), {"--fix", game.Path()});
  EXPECT_EQ(unknown.exitCode, kBadArguments);
  EXPECT_EQ(unknown.text, "");
  EXPECT_EQ(errors.Text(),
            "Unknown option --fix; tarncheck --help shows how to call it\n"
            "Usage: tarncheck [--drive X:=DIR]... [--quiet] [--json] [GAMEDIR]\n");
  const Outcome badDrive = RunIn(game.Path(), {"--drive", "nonsense"});
  EXPECT_EQ(badDrive.exitCode, fileio::exit_code::kBadOption);
}


}  // namespace
}  // namespace tarncheck
