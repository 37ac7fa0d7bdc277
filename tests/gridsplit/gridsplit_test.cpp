// The map un-compacting utility on real directories, run in-process.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "fileio/exit_codes.h"
#include "fileio/file_layer_state.h"
#include "gridsplit/gridsplit.h"
#include "tests/gridsplit/captured_output.h"
#include "tests/maps/map_fixtures.h"
#include "tests/support/captured_stderr.h"
#include "tests/support/directory_contents.h"
#include "tests/support/file_steps.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_dir.h"

namespace gridsplit {
namespace {

using maps::testing::PatternBytes;
using testsupport::CapturedOutput;

// Splits maps in temporary directories and checks the screen text, the exit code and the bytes
// left on disk. The helper functions build the expected screen in pieces: the title, a block for
// each map, then the summary. The fixture makes the test directory current, since the splitter is
// given no path, and keeps the exit code of the latest run, so a test reads it before running
// again. Trouble is set up with directories in the way, links, size limits and failing file steps,
// to show that a map is deleted only once its level files hold all of it.
const std::string kTitle =
    "Tarnhold 1.00 Gridsplit -- Utility to convert v1.00 maps to v.998 maps\n"
    "~~~~~~~~~~~~~~~~~~~~~~~\n";

// A text at column 40 of its line.
std::string AtForty(const std::string& text) { return std::string(39, ' ') + text + "\n"; }

// The lines of one map split without trouble.
std::string SplitLines(const std::string& name, const std::string& base) {
  // The found line is filled with blanks to column 39 and level 1 goes on the same line; levels 2
  // to 5 get lines of their own. "Found: A.MAP" has 12 characters and takes 27 blanks. The
  // subtraction is unsigned, so a name may have at most 32 characters.
  std::string found = "Found: " + name;
  std::string lines = found + std::string(39 - found.size(), ' ') + "Un-Compacting: " + base + ".MP1\n";
  for (int n = 2; n <= 5; ++n) lines += AtForty("Un-Compacting: " + base + ".MP" + std::to_string(n));
  return lines + "\n";
}

// The count takes in each map that was split, even one kept afterwards because it has bytes past
// level 5.
std::string Summary(int count) {
  return "\n" + std::to_string(count) + " map file(s) compacted into the Tarnhold .998 map format.\n\n";
}

// Levels count from 1, and the bytes must reach to the end of the level asked for.
std::vector<std::uint8_t> Slice(const std::vector<std::uint8_t>& bytes, int level) {
  const auto begin = bytes.begin() + static_cast<long>(maps::LevelOffset(level));
  return {begin, begin + static_cast<long>(maps::kLevelBytes)};
}

// The line of a map that was not split: the found line, what had been written on the
// right, then the reason at column 40.
std::string KeptLines(const std::string& name, const std::string& written,
                      const std::string& why) {
  // The text on the right is the last one shown before the failure: the map's own name if level 1
  // failed, or the .MP1 name if level 2 did.
  std::string found = "Found: " + name;
  return found + std::string(39 - found.size(), ' ') + written + "\n" + AtForty(why) + "\n";
}

class GridsplitTest : public ::testing::Test {
 protected:
  // Runs the utility in the directory; returns its plain output and keeps its exit code.
  std::string Run(std::vector<int>* pauses = nullptr, bool terminal = false) {
    return RunIn(dir, pauses, terminal);
  }
  // For tests that need a fresh directory for each case instead of the fixture's own.
  std::string RunIn(const testsupport::TempDir& where, std::vector<int>* pauses = nullptr,
                    bool terminal = false) {
    testsupport::ScopedCurrentDir here(where.Path());
    CapturedOutput captured(terminal);
    exitCode = RunGridsplit(captured.out, {});
    // Replaces what the caller's vector held, so one vector can serve several runs.
    if (pauses != nullptr) *pauses = captured.pauses;
    // Returned by value: Finished gives a reference into captured, which ends with this function.
    return captured.Finished();
  }

  testsupport::TempDir dir;
  // Starts at a value that no test expects, so a check made without a run fails.
  int exitCode = -1;
};

TEST_F(GridsplitTest, SplitsEveryMapIntoItsLevelsAndDeletesIt) {
  // 3750 bytes are five levels of 750. Different seeds keep the levels of A and b apart when they
  // are compared.
  const auto a = PatternBytes(3750, 1);
  const auto b = PatternBytes(3750, 2);
  dir.WriteFile("A.MAP", a);
  dir.WriteFile("b.map", b);  // found whatever the case of its name
  dir.WriteFile("A.MP2", std::string("old level file"));
  // As long as a map but without the .MAP extension, so its size alone must not get it split.
  dir.WriteFile("KEEP.TXT", PatternBytes(3750, 3));

  // The level names keep the case of the map's base name: b.map gives b.MP1, not B.MP1.
  EXPECT_EQ(Run(), kTitle + SplitLines("A.MAP", "A") + SplitLines("b.map", "b") + Summary(2));
  EXPECT_EQ(exitCode, 0);

  for (int level = 1; level <= 5; ++level) {
    const std::string n = std::to_string(level);
    EXPECT_EQ(dir.ReadFile("A.MP" + n), Slice(a, level)) << "A level " << level;
    EXPECT_EQ(dir.ReadFile("b.MP" + n), Slice(b, level)) << "b level " << level;
  }
  EXPECT_FALSE(dir.Exists("A.MAP"));
  EXPECT_FALSE(dir.Exists("b.map"));
  EXPECT_TRUE(dir.Exists("KEEP.TXT"));

  // A second run finds nothing to do.
  EXPECT_EQ(Run(), kTitle +
                       "No files found.\n\n"
                       "Be sure you are in your map files/data directory for Tarnhold.\n");
  EXPECT_EQ(exitCode, 0);
}

TEST_F(GridsplitTest, ALevelFileThatIsThereInAnotherCaseIsShownAsTheDiskSpellsIt) {
  const auto b = PatternBytes(3750, 2);
  dir.WriteFile("b.map", b);
  dir.WriteFile("b.mp3", std::string("old level file"));  // what "b.MP3" reaches
  std::string lines = SplitLines("b.map", "b");
  const std::string given = "Un-Compacting: b.MP3";
  // Only the level 3 line changes; the four level files that are not there yet are shown as the
  // splitter spells them.
  lines.replace(lines.find(given), given.size(), "Un-Compacting: b.mp3");
  EXPECT_EQ(Run(), kTitle + lines + Summary(1));
  EXPECT_EQ(dir.ReadFile("b.mp3"), Slice(b, 3));
}

TEST_F(GridsplitTest, ThePrisonsMapRepeatsItsThirdLevel) {
  // 2250 bytes are three levels of 750. Levels 4 and 5 are still written, each as a copy of level
  // 3.
  const auto prisons = PatternBytes(2250, 4);
  dir.WriteFile("PRISONS.MAP", prisons);
  EXPECT_EQ(Run(), kTitle + SplitLines("PRISONS.MAP", "PRISONS") + Summary(1));
  for (int level = 1; level <= 3; ++level) {
    EXPECT_EQ(dir.ReadFile("PRISONS.MP" + std::to_string(level)), Slice(prisons, level));
  }
  EXPECT_EQ(dir.ReadFile("PRISONS.MP4"), Slice(prisons, 3));
  EXPECT_EQ(dir.ReadFile("PRISONS.MP5"), Slice(prisons, 3));
  EXPECT_FALSE(dir.Exists("PRISONS.MAP"));
}

TEST_F(GridsplitTest, KeepsFilesThatAreNoMaps) {
  // 3840 bytes would lose its tail; 750 bytes would leave four levels unread.
  for (const char* name : {"LONG.MAP", "OLD.MAP"}) {
    // 3840 is the smallest size refused for being too long: the test of deleted and kept maps
    // splits one of 3839 bytes.
    dir.WriteFile(name, PatternBytes(name[0] == 'L' ? 3840 : 750));
  }
  EXPECT_EQ(Run(), kTitle + "Found: LONG.MAP" + std::string(39 - 15, ' ') +
                       "Not a v1.00 map; skipped and kept\n\n" + "Found: OLD.MAP" +
                       std::string(39 - 14, ' ') + "Not a v1.00 map; skipped and kept\n\n" +
                       Summary(0));
  EXPECT_EQ(exitCode, fileio::exit_code::kNotAMap);  // left unsplit: a batch file must see it
  EXPECT_EQ(dir.ReadFile("LONG.MAP"), PatternBytes(3840));
  EXPECT_EQ(dir.ReadFile("OLD.MAP"), PatternBytes(750));
  EXPECT_FALSE(dir.Exists("LONG.MP1"));
}

TEST_F(GridsplitTest, AMapThatCannotBeOpenedIsKeptWithItsErrorNumber) {
  dir.WriteFile("A.MAP", PatternBytes(3750, 1));
  dir.WriteFile("B.MAP", PatternBytes(3750, 2));
  fileio::ResetFileLayerState();
  // Makes the first open of A.MAP for reading fail with EACCES, which the splitter reports as
  // error 5.
  testsupport::FailingStep openA({fileio::FileStep::kOpen, false, "A.MAP", 1}, {EACCES});
  std::string screen;
  {
    // Armed for the run alone, so that the checks below can read A.MAP again.
    const testsupport::ArmedFileSteps armed(openA);
    screen = Run();
  }
  EXPECT_EQ(screen, kTitle +
                        KeptLines("A.MAP", "Un-Compacting: A.MAP", "Error 5 reading A.MAP; map kept") +
                        SplitLines("B.MAP", "B") + Summary(1));
  EXPECT_EQ(exitCode, 5);
  EXPECT_EQ(dir.ReadFile("A.MAP"), PatternBytes(3750, 1));
  EXPECT_FALSE(dir.Exists("A.MP1"));
}

TEST_F(GridsplitTest, AnyOtherParameterIsRefusedOnStandardErrorAndNothingIsDone) {
  dir.WriteFile("A.MAP", PatternBytes(3750, 1));
  dir.WriteFile("PRISONS.MAP", PatternBytes(2250, 2));
  dir.WriteFile("A.MP1", std::string("old level file"));
  const testsupport::DirectoryContents before = testsupport::ContentsOf(dir.Path());
  // "--dry-run now" shows that a good option does not excuse a stray word after it, and
  // "--help=all" that an option must match whole.
  for (const std::vector<std::string>& params :
       std::vector<std::vector<std::string>>{{"-x"}, {"anything"}, {"/?"}, {"--dry-run", "now"}, {"--help=all"}}) {
    SCOPED_TRACE(params.front());
    const testsupport::CapturedStderr errors;
    testsupport::ScopedCurrentDir here(dir.Path());
    // Set up as a terminal because only there would the screen be cleared; on plain output this
    // test could not see it.
    CapturedOutput captured(true);
    EXPECT_EQ(RunGridsplit(captured.out, params), fileio::exit_code::kBadOption);
    EXPECT_EQ(captured.Finished(), "");  // not even the screen cleared
    EXPECT_EQ(errors.Text(),
              "Usage: gridsplit [--drive X:=DIR]... [--dry-run]\n");
    EXPECT_EQ(testsupport::ContentsOf(dir.Path()), before);
  }
}

// --help and --version answer on standard output and --dry-run lists what a run would do;
// none of them splits, deletes or creates a file.
TEST_F(GridsplitTest, HelpVersionAndDryRunChangeNoFile) {
  dir.WriteFile("A.MAP", PatternBytes(3750, 1));
  // 50 bytes more than five levels, yet still taken as a map: it would be split but not deleted.
  dir.WriteFile("LONG.MAP", PatternBytes(3800, 3));
  dir.WriteFile("PRISONS.MAP", PatternBytes(2250, 2));
  dir.WriteFile("NOTES.MAP", std::string("no map"));
  const testsupport::DirectoryContents before = testsupport::ContentsOf(dir.Path());
  struct Case {
    std::string param;
    std::string stdoutStart;  // what standard output starts with
    std::string screen;       // the program's own lines
  };
  const std::vector<Case> cases = {
      {"--help", "Usage: gridsplit [--drive X:=DIR]...", ""},
      {"--version", "gridsplit (Tarnhold Wars sysop tools) ", ""},
      {"--dry-run", "",
       "A.MAP: would be split into A.MP1 to .MP5 and deleted\n"
       "LONG.MAP: would be split into LONG.MP1 to .MP5 and kept (50 bytes past level 5)\n"
       "NOTES.MAP: not a v1.00 map; would be skipped and kept\n"
       "PRISONS.MAP: would be split into PRISONS.MP1 to .MP5 and deleted\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.param);
    testsupport::ScopedCurrentDir here(dir.Path());
    CapturedOutput captured(false);
    ::testing::internal::CaptureStdout();
    const int code = RunGridsplit(captured.out, {c.param});
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    // Searching back from position 0 can match only at the very start, so whatever follows, such
    // as a version, is left open.
    EXPECT_EQ(printed.rfind(c.stdoutStart, 0), 0u) << printed;
    // The program's own lines go through the line output and not standard output, which is why the
    // two are captured and compared separately.
    EXPECT_EQ(captured.Finished(), c.screen);
    EXPECT_EQ(testsupport::ContentsOf(dir.Path()), before);
  }
}

TEST_F(GridsplitTest, AFailedLevelFileKeepsTheMapAndTheRunGoesOn) {
  const auto a = PatternBytes(3750, 5);
  dir.WriteFile("A.MAP", a);
  dir.WriteFile("B.MAP", PatternBytes(3750, 6));
  // A directory holding the name makes the create fail with error 5 without touching any modes.
  std::filesystem::create_directory(dir.File("A.MP3"));  // level 3 cannot be created

  // Level 3 has no line of its own: the error takes its place, and level 4 is not tried. Levels 1
  // and 2 stay on disk beside the map, which is still whole because deleting it comes last.
  const std::string failed = "Found: A.MAP" + std::string(27, ' ') + "Un-Compacting: A.MP1\n" +
                             AtForty("Un-Compacting: A.MP2") +
                             AtForty("Error 5 creating A.MP3; map kept") + "\n";
  EXPECT_EQ(Run(), kTitle + failed + SplitLines("B.MAP", "B") + Summary(1));
  EXPECT_EQ(exitCode, 5);  // the run goes on, but the kept map is its failure
  EXPECT_EQ(dir.ReadFile("A.MAP"), a);
  EXPECT_EQ(dir.ReadFile("A.MP1"), Slice(a, 1));
  EXPECT_FALSE(dir.Exists("A.MP4"));
  EXPECT_FALSE(dir.Exists("B.MAP"));
}

TEST_F(GridsplitTest, AFailureOnTheFirstLevelEndsTheFoundLineFirst) {
  dir.WriteFile("A.MAP", PatternBytes(3750));
  std::filesystem::create_directory(dir.File("A.MP1"));
  // No level was written, so the found line is completed with the map's own name before the reason
  // goes on the next line.
  EXPECT_EQ(Run(), kTitle + "Found: A.MAP" + std::string(27, ' ') + "Un-Compacting: A.MAP\n" +
                       AtForty("Error 5 creating A.MP1; map kept") + "\n" + Summary(0));
  EXPECT_EQ(exitCode, 5);
  EXPECT_TRUE(dir.Exists("A.MAP"));
}

TEST_F(GridsplitTest, TheFirstFailureGivesTheExitCode) {
  // A full disk (101) on the first map and a level file that cannot be created (5) on
  // the second, and the other way round: the first one met decides.
  struct Case {
    std::string blocked;  // a directory in the way of this level file
    std::string firstFailure;
    int exitCode;
  };
  // In the first case A.MAP meets the size limit (101) and B.MAP the directory (5), so 101 is
  // returned; in the second the directory stops A.MAP first and 5 is returned. Neither the larger
  // nor the later number wins.
  for (const Case& c : {Case{"B.MP1", "Error 101 writing A.MP1; map kept", 101},
                        Case{"A.MP1", "Error 5 creating A.MP1; map kept", 5}}) {
    testsupport::TempDir here;
    here.WriteFile("A.MAP", PatternBytes(3750, 1));
    here.WriteFile("B.MAP", PatternBytes(3750, 2));
    std::filesystem::create_directory(here.File(c.blocked));
    std::string screen;
    {
      // A level is 750 bytes, so 700 stops each level file in the writing, after it could be
      // created. That is what sets 101 apart from 5.
      const testsupport::FileSizeLimit limit(700);  // no level file fits
      screen = RunIn(here);
    }
    EXPECT_NE(screen.find(c.firstFailure), std::string::npos) << screen;
    EXPECT_EQ(exitCode, c.exitCode) << screen;
    EXPECT_EQ(here.ReadFile("A.MAP"), PatternBytes(3750, 1));
    EXPECT_EQ(here.ReadFile("B.MAP"), PatternBytes(3750, 2));
  }
}

TEST_F(GridsplitTest, TwoMapsWhoseNamesDifferOnlyInCaseKeepTheSecond) {
  // "a.MP1" reaches the "A.MP1" just written for A.MAP, as DOS names are case-blind.
  const auto upper = PatternBytes(3750, 1);
  const auto lower = PatternBytes(3750, 2);
  dir.WriteFile("A.MAP", upper);
  dir.WriteFile("a.MAP", lower);

  // A.MAP is split and deleted first, so its level files are then the only copy of its bytes.
  // Writing a.MP1 over A.MP1 would lose level 1 for good, so the second map is kept instead.
  EXPECT_EQ(Run(), kTitle + SplitLines("A.MAP", "A") +
                       KeptLines("a.MAP", "Un-Compacting: a.MAP",
                                 "a.MP1 holds level 1 of A.MAP; map kept") +
                       Summary(1));
  EXPECT_EQ(exitCode, 5);
  for (int level = 1; level <= 5; ++level) {
    EXPECT_EQ(dir.ReadFile("A.MP" + std::to_string(level)), Slice(upper, level)) << level;
  }
  EXPECT_FALSE(dir.Exists("A.MAP"));
  EXPECT_EQ(dir.ReadFile("a.MAP"), lower);
  EXPECT_FALSE(dir.Exists("a.MP1"));
}

TEST_F(GridsplitTest, ALevelFileNeverLandsOnAnInputOrOnALevelFileThisRunWrote) {
  for (const char* name : {"B.MAP", "C.MAP", "D.MAP", "E.MAP"}) {
    // The seed is the map's first letter, so the checks below can work out again which map a
    // file's bytes came from.
    dir.WriteFile(name, PatternBytes(3750, name[0]));
  }
  dir.WriteFile("LONG.MAP", PatternBytes(3840));
  std::filesystem::create_symlink("B.MAP", dir.File("B.MP1"));               // the map itself
  // A hard link has no target to follow: it can be known as D.MAP only by comparing the files
  // themselves, not their names.
  std::filesystem::create_hard_link(dir.File("D.MAP"), dir.File("C.MP2"));  // a map still to come
  // Leads nowhere until the run writes E.MP1. By level 3 it reaches that new file, so a check made
  // only before the run would miss it.
  std::filesystem::create_symlink("E.MP1", dir.File("E.MP3"));  // the map's own first level
  std::filesystem::create_symlink("LONG.MAP", dir.File("F.MP1"));  // a file kept as no map
  dir.WriteFile("F.MAP", PatternBytes(3750, 'F'));

  const std::string longLine =
      "Found: LONG.MAP" + std::string(24, ' ') + "Not a v1.00 map; skipped and kept\n\n";
  // F.MP1 is refused as LONG.MAP although LONG.MAP comes later in the run and turns out to be no
  // map: the inputs count as taken from the start, whether or not they can be split.
  EXPECT_EQ(Run(), kTitle +
                       KeptLines("B.MAP", "Un-Compacting: B.MAP", "B.MP1 is B.MAP; map kept") +
                       KeptLines("C.MAP", "Un-Compacting: C.MP1", "C.MP2 is D.MAP; map kept") +
                       SplitLines("D.MAP", "D") +
                       "Found: E.MAP" + std::string(27, ' ') + "Un-Compacting: E.MP1\n" +
                       AtForty("Un-Compacting: E.MP2") +
                       AtForty("E.MP3 holds level 1 of E.MAP; map kept") + "\n" +
                       KeptLines("F.MAP", "Un-Compacting: F.MAP", "F.MP1 is LONG.MAP; map kept") +
                       longLine + Summary(1));
  EXPECT_EQ(exitCode, 5);
  for (const char* name : {"B.MAP", "E.MAP", "F.MAP"}) {
    EXPECT_EQ(dir.ReadFile(name), PatternBytes(3750, name[0])) << name;
  }
  // D.MAP has been split and deleted by now, but the hard link still holds its bytes. Had level 2
  // of C.MAP gone there, D.MAP would have been spoilt before its turn.
  EXPECT_EQ(dir.ReadFile("C.MP2"), PatternBytes(3750, 'D'));  // D.MAP's bytes, untouched
  EXPECT_EQ(dir.ReadFile("LONG.MAP"), PatternBytes(3840));
  EXPECT_EQ(dir.ReadFile("E.MP1"), Slice(PatternBytes(3750, 'E'), 1));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("B.MP1")));
}

TEST_F(GridsplitTest, AMapIsDeletedOnlyWhenItsLevelFilesHoldEveryByte) {
  // The X.MAP sizes, from 3712 to 3839, all hold 29 whole blocks of 128 bytes; 3840, refused in
  // another test, makes 30. PRISONS.MAP is split at 6000 bytes too, a size outside that range.
  const struct {
    const char* name;
    std::size_t size;
    bool kept;
  } cases[] = {
      {"PRISONS.MAP", 6000, true}, {"X.MAP", 3751, true},        {"X.MAP", 3839, true},
      {"X.MAP", 3750, false},      {"PRISONS.MAP", 3750, false}, {"X.MAP", 3712, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " of " + std::to_string(c.size) + " bytes");
    testsupport::TempDir here;
    const auto map = PatternBytes(c.size, 9);
    here.WriteFile(c.name, map);
    const std::string name = c.name;
    const std::string base = name.substr(0, name.find('.'));

    std::string expected = kTitle + SplitLines(name, base);
    if (c.kept) {
      // Takes off the blank line that ends the block, so that the reason stands right under level
      // 5; the newline added after it closes the block again.
      expected.pop_back();  // the reason follows the five levels
      // 3751 bytes leave 1, written as "1 byte"; 6000 leave 2250, written in the plural.
      const std::size_t past = c.size - 3750;
      const std::string bytes = past == 1 ? "1 byte" : std::to_string(past) + " bytes";
      expected += AtForty("Map kept: " + bytes + " past level 5") + "\n";
    }
    EXPECT_EQ(RunIn(here), expected + Summary(1));
    EXPECT_EQ(exitCode, 0);  // split, as asked: kept only so that nothing is lost
    EXPECT_EQ(here.Exists(name), c.kept);
    if (c.kept && here.Exists(name)) {
      EXPECT_EQ(here.ReadFile(name), map);
    }
    // Every byte of the map's first 3750 is in its level file.
    for (int level = 1; level <= 5; ++level) {
      const auto levelFile = here.ReadFile(base + ".MP" + std::to_string(level));
      ASSERT_EQ(levelFile.size(), maps::kLevelBytes);
      const std::size_t start = maps::LevelOffset(level);
      // A map of 3712 bytes ends inside level 5, which starts at 3000: 712 bytes come from the map
      // and are compared. The level file is still 750 long, and its last 38 bytes are not checked
      // here.
      const std::size_t held = std::min(c.size - start, maps::kLevelBytes);
      EXPECT_TRUE(std::equal(levelFile.begin(), levelFile.begin() + static_cast<long>(held),
                             map.begin() + static_cast<long>(start)))
          << "level " << level;
    }
  }
}

TEST_F(GridsplitTest, PausesBeforeEachLevelOnlyOnATerminal) {
  dir.WriteFile("A.MAP", PatternBytes(3750));
  dir.WriteFile("B.MAP", PatternBytes(3750));
  std::vector<int> pauses;
  const std::string screen = Run(&pauses, true);
  // Two maps of five levels give ten pauses of 100 ms. They are recorded by the captured output
  // and not waited for.
  EXPECT_EQ(pauses, std::vector<int>(10, 100));
  EXPECT_EQ(screen.rfind("\x1b[H\x1b[2J", 0), 0u);  // the screen is cleared first
  // On a terminal the right-hand text is placed by a cursor move to column 40 where plain output
  // uses blanks, and it starts with the map's own name.
  EXPECT_NE(screen.find("\x1b[0;97mFound: A.MAP\x1b[40G\x1b[0;93mUn-Compacting: A.MAP"),
            std::string::npos);
  EXPECT_NE(screen.find("\x1b[0;95m2 map file(s) compacted"), std::string::npos);

  dir.WriteFile("C.MAP", PatternBytes(3750));
  // The vector still holds ten pauses from the run before; it ends up empty because Run replaces
  // it with what this plain run recorded.
  Run(&pauses, false);
  EXPECT_TRUE(pauses.empty());
}

}  // namespace
}  // namespace gridsplit
