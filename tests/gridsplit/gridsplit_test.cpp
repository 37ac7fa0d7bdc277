// The map un-compacting utility on real directories, run in-process.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gridsplit/gridsplit.h"
#include "tests/gridsplit/captured_output.h"
#include "tests/maps/map_fixtures.h"
#include "tests/support/temp_dir.h"

namespace gridsplit {
namespace {

using maps::testing::PatternBytes;
using testsupport::CapturedOutput;

const std::string kTitle =
    "Tarnhold 1.00 Gridsplit -- Utility to convert v1.00 maps to v.998 maps\n"
    "~~~~~~~~~~~~~~~~~~~~~~~\n";

// A text at column 40 of its line.
std::string AtForty(const std::string& text) { return std::string(39, ' ') + text + "\n"; }

// The lines of one map split without trouble.
std::string SplitLines(const std::string& name, const std::string& base) {
  std::string found = "Found: " + name;
  std::string lines = found + std::string(39 - found.size(), ' ') + "Un-Compacting: " + base + ".MP1\n";
  for (int n = 2; n <= 5; ++n) lines += AtForty("Un-Compacting: " + base + ".MP" + std::to_string(n));
  return lines + "\n";
}

std::string Summary(int count) {
  return "\n" + std::to_string(count) + " map file(s) compacted into the Tarnhold .998 map format.\n\n";
}

std::vector<std::uint8_t> Slice(const std::vector<std::uint8_t>& bytes, int level) {
  const auto begin = bytes.begin() + static_cast<long>(maps::LevelOffset(level));
  return {begin, begin + static_cast<long>(maps::kLevelBytes)};
}

class GridsplitTest : public ::testing::Test {
 protected:
  // Runs the utility in the directory; returns its plain output.
  std::string Run(std::vector<int>* pauses = nullptr, bool terminal = false) {
    testsupport::ScopedCurrentDir here(dir.Path());
    CapturedOutput captured(terminal);
    EXPECT_EQ(RunGridsplit(captured.out, {}), 0);
    if (pauses != nullptr) *pauses = captured.pauses;
    return captured.Finished();
  }

  testsupport::TempDir dir;
};

TEST_F(GridsplitTest, SplitsEveryMapIntoItsLevelsAndDeletesIt) {
  const auto a = PatternBytes(3750, 1);
  const auto b = PatternBytes(3750, 2);
  dir.WriteFile("A.MAP", a);
  dir.WriteFile("b.map", b);  // found whatever the case of its name
  dir.WriteFile("A.MP2", std::string("old level file"));
  dir.WriteFile("KEEP.TXT", PatternBytes(3750, 3));

  EXPECT_EQ(Run(), kTitle + SplitLines("A.MAP", "A") + SplitLines("b.map", "b") + Summary(2));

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
}

TEST_F(GridsplitTest, ThePrisonsMapRepeatsItsThirdLevel) {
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
    dir.WriteFile(name, PatternBytes(name[0] == 'L' ? 3840 : 750));
  }
  EXPECT_EQ(Run(), kTitle + "Found: LONG.MAP" + std::string(39 - 15, ' ') +
                       "Not a v1.00 map; skipped and kept\n\n" + "Found: OLD.MAP" +
                       std::string(39 - 14, ' ') + "Not a v1.00 map; skipped and kept\n\n" +
                       Summary(0));
  EXPECT_EQ(dir.ReadFile("LONG.MAP"), PatternBytes(3840));
  EXPECT_EQ(dir.ReadFile("OLD.MAP"), PatternBytes(750));
  EXPECT_FALSE(dir.Exists("LONG.MP1"));
}

TEST_F(GridsplitTest, AFailedLevelFileKeepsTheMapAndTheRunGoesOn) {
  const auto a = PatternBytes(3750, 5);
  dir.WriteFile("A.MAP", a);
  dir.WriteFile("B.MAP", PatternBytes(3750, 6));
  std::filesystem::create_directory(dir.File("A.MP3"));  // level 3 cannot be created

  const std::string failed = "Found: A.MAP" + std::string(27, ' ') + "Un-Compacting: A.MP1\n" +
                             AtForty("Un-Compacting: A.MP2") +
                             AtForty("Error 5 creating A.MP3; map kept") + "\n";
  EXPECT_EQ(Run(), kTitle + failed + SplitLines("B.MAP", "B") + Summary(1));
  EXPECT_EQ(dir.ReadFile("A.MAP"), a);
  EXPECT_EQ(dir.ReadFile("A.MP1"), Slice(a, 1));
  EXPECT_FALSE(dir.Exists("A.MP4"));
  EXPECT_FALSE(dir.Exists("B.MAP"));
}

TEST_F(GridsplitTest, AFailureOnTheFirstLevelEndsTheFoundLineFirst) {
  dir.WriteFile("A.MAP", PatternBytes(3750));
  std::filesystem::create_directory(dir.File("A.MP1"));
  EXPECT_EQ(Run(), kTitle + "Found: A.MAP" + std::string(27, ' ') + "Un-Compacting: A.MAP\n" +
                       AtForty("Error 5 creating A.MP1; map kept") + "\n" + Summary(0));
  EXPECT_TRUE(dir.Exists("A.MAP"));
}

TEST_F(GridsplitTest, PausesBeforeEachLevelOnlyOnATerminal) {
  dir.WriteFile("A.MAP", PatternBytes(3750));
  dir.WriteFile("B.MAP", PatternBytes(3750));
  std::vector<int> pauses;
  const std::string screen = Run(&pauses, true);
  EXPECT_EQ(pauses, std::vector<int>(10, 100));
  EXPECT_EQ(screen.rfind("\x1b[H\x1b[2J", 0), 0u);  // the screen is cleared first
  EXPECT_NE(screen.find("\x1b[0;97mFound: A.MAP\x1b[40G\x1b[0;93mUn-Compacting: A.MAP"),
            std::string::npos);
  EXPECT_NE(screen.find("\x1b[0;95m2 map file(s) compacted"), std::string::npos);

  dir.WriteFile("C.MAP", PatternBytes(3750));
  Run(&pauses, false);
  EXPECT_TRUE(pauses.empty());
}

}  // namespace
}  // namespace gridsplit
