// The two map utilities as real programs: coloured text at its columns in a terminal
// (tmux), plain text without escape codes through a pipe, and their exit codes.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/tmux_harness.h"
#include "tests/maps/map_fixtures.h"
#include "tests/support/temp_dir.h"

namespace {

using maps::testing::PatternBytes;
using testsupport::RunPiped;
using testsupport::TmuxSession;

// The line of `screen` that contains `text`, or an empty string.
std::string LineWith(const std::string& screen, const std::string& text) {
  std::istringstream lines(screen);
  for (std::string line; std::getline(lines, line);) {
    if (line.find(text) != std::string::npos) return line;
  }
  return {};
}

class MapUtilitiesE2e : public ::testing::Test {
 protected:
  void WriteTwoMaps() {
    dir.WriteFile("A.MAP", PatternBytes(3750, 1));
    dir.WriteFile("B.MAP", PatternBytes(3750, 2));
  }
  TmuxSession::Options InDir() const {
    TmuxSession::Options options;
    options.workingDirectory = dir.Path();
    return options;
  }
  testsupport::TempDir dir;
};

TEST_F(MapUtilitiesE2e, GridsplitColoursItsScreenAndPlacesTheRightColumn) {
  REQUIRE_TMUX();
  WriteTwoMaps();
  TmuxSession session({TARN_GRIDSPLIT}, InDir());
  // The title row is read while the program runs: once it has ended, tmux scrolls the
  // pane up a row for its own last line.
  ASSERT_TRUE(session.WaitForText("Found: A.MAP")) << session.Capture();
  EXPECT_EQ(session.Capture(true).rfind("\x1b[92mTarnhold 1.00 Gridsplit\x1b[32m -- Utility", 0), 0u)
      << session.Capture(true);
  ASSERT_TRUE(session.WaitForExit()) << session.Capture();
  EXPECT_EQ(session.ExitStatus(), 0);
  const std::string screen = session.Capture();
  EXPECT_EQ(LineWith(screen, "Found: A.MAP").find("Un-Compacting: A.MP1"), 39u) << screen;
  EXPECT_EQ(LineWith(screen, "B.MP5").find("Un-Compacting: B.MP5"), 39u) << screen;
  EXPECT_NE(screen.find("2 map file(s) compacted into the Tarnhold .998 map format."),
            std::string::npos);
  const std::string colours = session.Capture(true);
  for (const char* coloured : {"\x1b[97mFound: A.MAP", "\x1b[93mUn-Compacting: B.MP3",
                               "\x1b[95m2 map file(s)"}) {
    EXPECT_NE(colours.find(coloured), std::string::npos) << coloured << "\n" << colours;
  }
  EXPECT_TRUE(dir.Exists("B.MP5"));
  EXPECT_FALSE(dir.Exists("A.MAP"));
}

TEST_F(MapUtilitiesE2e, GriddumpColoursItsHelpAndItsFileLines) {
  REQUIRE_TMUX();
  WriteTwoMaps();
  {
    TmuxSession help({TARN_GRIDDUMP}, InDir());
    ASSERT_TRUE(help.WaitForExit()) << help.Capture();
    EXPECT_EQ(help.ExitStatus(), 0);
    const std::string colours = help.Capture(true);
    for (const char* coloured : {"\x1b[92mGRIDDUMP.EXE -- \x1b[32mTARN Automatic Map Output Utility v1.00",
                                 "\x1b[91mGRIDDUMP requires two paramters.",
                                 "\x1b[97mC:\\TARN\\GRIDDUMP vuvired.tn vuvired.txt"}) {
      EXPECT_NE(colours.find(coloured), std::string::npos) << coloured << "\n" << colours;
    }
  }
  TmuxSession dump({TARN_GRIDDUMP, "a.map", "a.txt"}, InDir());
  ASSERT_TRUE(dump.WaitForExit()) << dump.Capture();
  EXPECT_EQ(dump.ExitStatus(), 0);
  const std::string colours = dump.Capture(true);
  EXPECT_NE(colours.find("\x1b[35mReading Map \u2500\u00BB \x1b[97mA.MAP"), std::string::npos) << colours;
  EXPECT_NE(colours.find("\x1b[35mWriting Map \u2500\u00BB \x1b[97mA.TXT"), std::string::npos) << colours;
  EXPECT_TRUE(dir.Exists("A.TXT"));
}

TEST_F(MapUtilitiesE2e, PipedTheyPrintPlainText) {
  WriteTwoMaps();
  const std::string cd = "cd '" + dir.Path() + "' && ";
  int status = -1;
  const std::string dump = RunPiped(cd + TARN_GRIDDUMP + " b.map b.txt formfeed", &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(dump,
            "\n\nGRIDDUMP.EXE -- TARN Automatic Map Output Utility v1.00\n\n"
            "Reading Map \u2500\u00BB B.MAP\nWriting Map \u2500\u00BB B.TXT\n\n");

  const std::string split = RunPiped(cd + TARN_GRIDSPLIT, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(split.find('\x1b'), std::string::npos);
  EXPECT_EQ(LineWith(split, "Found: A.MAP"),
            "Found: A.MAP" + std::string(27, ' ') + "Un-Compacting: A.MP1");
  EXPECT_NE(split.find("\n\n2 map file(s) compacted into the Tarnhold .998 map format.\n\n"),
            std::string::npos)
      << split;

  EXPECT_EQ(RunPiped(cd + TARN_GRIDDUMP + " missing.map m.txt > /dev/null; echo $?", &status), "2\n");
  // A level file that gridsplit wrote is no map for griddump.
  EXPECT_EQ(RunPiped(cd + TARN_GRIDDUMP + " a.mp1 m.txt > /dev/null; echo $?", &status), "65\n");
  dir.WriteFile("C.MAP", PatternBytes(3750, 3));
  EXPECT_EQ(RunPiped(cd + TARN_GRIDDUMP + " c.map b.txt/x.txt > /dev/null; echo $?", &status), "3\n");
}

TEST_F(MapUtilitiesE2e, AParameterTheyDoNotTakeIsRefusedOnStandardError) {
  WriteTwoMaps();
  const std::string cd = "cd '" + dir.Path() + "' && ";
  for (const std::string& command : {std::string(TARN_GRIDSPLIT) + " -x", std::string(TARN_GRIDDUMP) + " --bogus"}) {
    // Standard error into the pipe, standard output away: the usage is all there is.
    const std::string refused = RunPiped(cd + command + " 2>&1 >/dev/null; echo $?");
    EXPECT_EQ(refused.rfind("Usage: ", 0), 0u) << command << "\n" << refused;
    EXPECT_EQ(refused.substr(refused.size() - 2), "1\n") << command << "\n" << refused;
  }
  // Asked for help, the version or a dry run, gridsplit answers and splits nothing.
  for (const std::string option : {" --help", " --version", " --dry-run"}) {
    const std::string answered = RunPiped(cd + TARN_GRIDSPLIT + option + " 2>&1; echo $?");
    EXPECT_EQ(answered.substr(answered.size() - 2), "0\n") << option << "\n" << answered;
  }
  EXPECT_EQ(dir.ReadFile("A.MAP"), PatternBytes(3750, 1));
  EXPECT_FALSE(dir.Exists("A.MP1"));
}

TEST_F(MapUtilitiesE2e, RefusalsThatKeepAMapEndWithAccessDenied) {
  const std::string cd = "cd '" + dir.Path() + "' && ";
  int status = -1;
  dir.WriteFile("V2.MAP", PatternBytes(3750, 1));
  const std::string dump = RunPiped(cd + TARN_GRIDDUMP + " V2.MAP v2.map", &status);
  EXPECT_EQ(status, 5);
  EXPECT_NE(dump.find("Output file V2.MAP is the input map V2.MAP; nothing written!"),
            std::string::npos)
      << dump;
  EXPECT_EQ(dir.ReadFile("V2.MAP"), PatternBytes(3750, 1));

  dir.WriteFile("A.MAP", PatternBytes(3750, 2));
  dir.WriteFile("a.MAP", PatternBytes(3750, 3));
  const std::string split = RunPiped(cd + TARN_GRIDSPLIT, &status);
  EXPECT_EQ(status, 5);
  EXPECT_NE(split.find("a.MP1 holds level 1 of A.MAP; map kept"), std::string::npos) << split;
  EXPECT_EQ(dir.ReadFile("a.MAP"), PatternBytes(3750, 3));
}

}  // namespace
