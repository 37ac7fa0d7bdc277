// The map output utility on real files, run in-process through the program frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "fileio/exit_codes.h"
#include "fileio/file_calls.h"
#include "frame/program_frame.h"
#include "griddump/griddump.h"
#include "tests/gridsplit/captured_output.h"
#include "tests/maps/map_fixtures.h"
#include "tests/support/captured_stderr.h"
#include "tests/support/directory_contents.h"
#include "tests/support/file_steps.h"
#include "tests/support/temp_dir.h"

namespace griddump {
namespace {

using maps::testing::ExpectedListing;
using maps::testing::PatternBytes;
using maps::testing::UniformLevels;
using testsupport::CapturedOutput;
using testsupport::ContentsOf;

const std::string kBanner = "\n\nGRIDDUMP.EXE -- TARN Automatic Map Output Utility v1.00\n\n";

std::string UpperCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

class GriddumpTest : public ::testing::Test {
 protected:
  // Runs the utility with these arguments in the directory; returns its exit code.
  int Run(const std::vector<std::string>& args, bool terminal = false) {
    testsupport::ScopedCurrentDir here(dir.Path());
    CapturedOutput captured(terminal);
    const int code = frame::RunProgram(args, captured.out, RunGriddump);
    screen = captured.Finished();
    return code;
  }

  std::string Listing(const std::string& name) {
    const auto bytes = dir.ReadFile(name);
    return {bytes.begin(), bytes.end()};
  }

  // What the screen shows after a map was read and refused.
  static std::string Refused(const std::string& map, const std::string& why) {
    return kBanner + "Reading Map \u2500\u00BB " + map + "\n\nInput map " + map + why + "\n\n";
  }

  testsupport::TempDir dir;
  std::string screen;
};

TEST_F(GriddumpTest, FewerThanTwoParametersPrintTheHelp) {
  const std::string help =
      "GRIDDUMP requires two paramters.  The first parameter is the name of the\n"
      "map file (ie: VUVIRED.TN) and the second parameter is the name of the file\n"
      "the you want to output to (VUVIRED.TXT).  For example:\n"
      "\n"
      "C:\\TARN\\GRIDDUMP vuvired.tn vuvired.txt\n"
      "\n"
      "If you want to add printer formfeeds directly to the output file, add a\n"
      "third parameter of \"formfeed\".\n"
      "\n";
  for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"VUVIRED.MAP"}}) {
    EXPECT_EQ(Run(args), 0);
    EXPECT_EQ(screen, kBanner + help);
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST_F(GriddumpTest, RefusesMissingFilesAndFilesThatAreNoMapsWithExitCodesOfTheirOwn) {
  // The open's run-time error number: the file missing (2), or its directory (3).
  EXPECT_EQ(Run({"vuvired.map", "v.txt"}), 2);
  EXPECT_EQ(screen, Refused("VUVIRED.MAP", " was not found in this current directory!"));
  EXPECT_EQ(Run({"game\\vuvired.map", "v.txt"}), 3);
  EXPECT_EQ(screen, Refused("GAME\\VUVIRED.MAP", " was not found in this current directory!"));

  dir.WriteFile("VUVIRED.MP1", PatternBytes(750));
  EXPECT_EQ(Run({"vuvired.mp1", "v.txt"}), fileio::exit_code::kNotAMap);
  EXPECT_EQ(fileio::exit_code::kNotAMap, 65);  // documented for batch files
  EXPECT_EQ(screen, Refused("VUVIRED.MP1", " is not a valid Tarnhold map!"));
  EXPECT_FALSE(dir.Exists("V.TXT"));
}

TEST_F(GriddumpTest, AnOptionIsRefusedOnStandardErrorAndNothingIsDone) {
  dir.WriteFile("V.MAP", UniformLevels({2, 2, 2, 2, 2}));
  dir.WriteFile("V.TXT", std::string("an older listing"));
  const testsupport::DirectoryContents before = ContentsOf(dir.Path());
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--bogus"}, {"-x", "v.map", "v.txt"}, {"v.map", "v.txt", "-formfeed"},
        {"--drive", "q:=" + dir.Path(), "v.map", "v.txt", "--bogus"}}) {
    SCOPED_TRACE(args.back());
    const testsupport::CapturedStderr errors;
    EXPECT_EQ(Run(args), fileio::exit_code::kBadOption);
    EXPECT_EQ(screen, "");
    EXPECT_EQ(errors.Text(), "Usage: griddump [--drive X:=DIR]... MAPFILE OUTFILE [formfeed]\n");
    EXPECT_EQ(ContentsOf(dir.Path()), before);
  }
}

TEST_F(GriddumpTest, HelpAndVersionAnswerOnStandardOutputAndNothingIsDone) {
  dir.WriteFile("V.MAP", UniformLevels({2, 2, 2, 2, 2}));
  const testsupport::DirectoryContents before = ContentsOf(dir.Path());
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"v.map", "v.txt", "--help"}, {"--version"}}) {
    SCOPED_TRACE(args.back());
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(Run(args), 0);
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(screen, "");
    EXPECT_EQ(printed.rfind(args.back() == "--help" ? "Usage: griddump" : "griddump (Tarnhold Wars sysop tools) ", 0),
              0u)
        << printed;
    EXPECT_EQ(ContentsOf(dir.Path()), before);
  }
}

TEST_F(GriddumpTest, ListsAMapOfTwentyNineUnitsWhateverItsName) {
  dir.WriteFile("notes.txt", UniformLevels({2, 3, 1, 99, 200}));
  EXPECT_EQ(Run({"notes.txt", "out.txt"}), 0);
  // The map as the disk spells it; the output, not there yet, as given in capitals.
  EXPECT_EQ(screen, kBanner + "Reading Map \u2500\u00BB notes.txt\n" +
                        "Writing Map \u2500\u00BB OUT.TXT\n\n");
  // Created under the name in capitals, as given; the listing names the map as given.
  EXPECT_EQ(Listing("OUT.TXT"), ExpectedListing("NOTES.TXT", {"ww ", ".. ", "OO ", "[] ", "%% "}, ' '));
}

// A listing costs the map one open (whose own look gives the size the map test needs),
// one read and its close; the listing is written in one piece to a temporary file renamed
// over the output, and nothing is flushed to the disk: a listing is a report, not game
// data. The directory is read at most once. An existing output is replaced the same way.
TEST_F(GriddumpTest, AListingReadsTheMapOnceAndWritesTheOutputInOnePass) {
  dir.WriteFile("VUVIRED.MAP", UniformLevels({2, 3, 1, 99, 200}));
  for (const bool outputThere : {false, true}) {
    SCOPED_TRACE(outputThere ? "the output replaced" : "the output made");
    testsupport::StepRecorder recorder;
    {
      testsupport::ArmedFileSteps armed(recorder);
      ASSERT_EQ(Run({"VUVIRED.MAP", "OUT.TXT"}), 0);
    }
    std::map<std::string, int> counts;
    for (const testsupport::RecordedStep& step : recorder.Steps()) {
      const bool onMap = step.path.ends_with("VUVIRED.MAP");
      ++counts[std::string(onMap ? "map " : "") + std::string(fileio::FileStepName(step.step)) +
               (step.forWriting ? " for writing" : "")];
    }
    std::map<std::string, int> expected = {{"map " + std::string(fileio::FileStepName(fileio::FileStep::kOpen)), 1},
                                           {"map " + std::string(fileio::FileStepName(fileio::FileStep::kSize)), 1},
                                           {"map " + std::string(fileio::FileStepName(fileio::FileStep::kRead)), 1},
                                           {"map " + std::string(fileio::FileStepName(fileio::FileStep::kClose)), 1}};
    for (const auto& [name, count] : counts)
      if (name.rfind("map ", 0) != 0) expected.emplace(name, count);  // the output's steps, checked below
    EXPECT_EQ(counts, expected);
    EXPECT_EQ(counts[std::string(fileio::FileStepName(fileio::FileStep::kSync))], 0);
    EXPECT_EQ(counts[std::string(fileio::FileStepName(fileio::FileStep::kOpen)) + " for writing"], 1);
    EXPECT_EQ(counts[std::string(fileio::FileStepName(fileio::FileStep::kWrite))], 1);
    EXPECT_EQ(counts[std::string(fileio::FileStepName(fileio::FileStep::kRename)) + " for writing"], 1);
    EXPECT_LE(counts[std::string(fileio::FileStepName(fileio::FileStep::kReadDirectory))], 1);
    EXPECT_EQ(Listing("OUT.TXT"), ExpectedListing("VUVIRED.MAP", {"ww ", ".. ", "OO ", "[] ", "%% "}, ' '));
  }
}

TEST_F(GriddumpTest, ThePrisonsMapOnAPathIsListedInThreeBlocksWhateverItsSize) {
  std::filesystem::create_directory(dir.File("game"));
  dir.WriteFile("game/prisons.map", UniformLevels({13}));  // one level of 750 bytes
  const std::string map = dir.Path() + "/game/prisons.map";
  EXPECT_EQ(Run({map, "p.txt"}), 0);
  // Levels 2 and 3 are past the end: the grid keeps level 1. The path in the listing is
  // spelt as on the disk, not in the capitals the parameter is put in.
  EXPECT_EQ(Listing("P.TXT"), ExpectedListing(map, {"## ", "## ", "## "}, ' '));
  EXPECT_NE(UpperCase(map), map);
}

TEST_F(GriddumpTest, ExactlyThreeParametersGiveFormFeeds) {
  dir.WriteFile("AFBS.MAP", UniformLevels({1, 1, 1, 1, 1}));
  const std::string wall = "\xB2\xB2\xB2";
  EXPECT_EQ(Run({"afbs.map", "a.txt", "x"}), 0);
  EXPECT_EQ(Listing("A.TXT"), ExpectedListing("AFBS.MAP", {wall, wall, wall, wall, wall}, '\f'));
  EXPECT_EQ(Run({"afbs.map", "a.txt", "formfeed", "more"}), 0);
  EXPECT_EQ(Listing("A.TXT"), ExpectedListing("AFBS.MAP", {wall, wall, wall, wall, wall}, ' '));
}

TEST_F(GriddumpTest, AnOutputThatCannotBeCreatedIsARunTimeError) {
  dir.WriteFile("V.MAP", UniformLevels({2, 2, 2, 2, 2}));
  std::filesystem::create_directory(dir.File("OUT.TXT"));
  EXPECT_EQ(Run({"v.map", "out.txt"}), 5);
  EXPECT_NE(screen.find("Writing Map \u2500\u00BB OUT.TXT\nRun-time error 5"), std::string::npos);
}

TEST_F(GriddumpTest, RefusesAnOutputThatIsTheMapItselfAndWritesNothing) {
  const auto map = UniformLevels({2, 3, 4, 5, 6});
  std::filesystem::create_directory(dir.File("game"));
  dir.WriteFile("V2.MAP", map);
  std::filesystem::create_symlink("V2.MAP", dir.File("LINK.TXT"));
  std::filesystem::create_hard_link(dir.File("V2.MAP"), dir.File("HARD.TXT"));
  const struct {
    std::string output;
    std::string shown;  // the output's name on the screen
  } cases[] = {
      {"v2.map", "V2.MAP"},
      {"./V2.map", "./V2.MAP"},
      {"game\\..\\v2.map", "game\\..\\V2.MAP"},
      {"link.txt", "LINK.TXT"},
      {"hard.txt", "HARD.TXT"},
  };
  for (const auto& c : cases) {
    dir.WriteFile("V2.MAP", map);  // in place: the links stay links
    EXPECT_EQ(Run({"V2.MAP", c.output}), 5) << c.output;
    EXPECT_EQ(screen, kBanner +
                          "Reading Map \u2500\u00BB V2.MAP\n\nOutput file " + c.shown +
                          " is the input map V2.MAP; nothing written!\n\n")
        << c.output;
    EXPECT_EQ(dir.ReadFile("V2.MAP"), map) << c.output;
  }
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("LINK.TXT")));
  EXPECT_EQ(std::filesystem::hard_link_count(dir.File("V2.MAP")), 2u);

  // A copy of the map is another file: it is written over as any output is.
  dir.WriteFile("COPY.MAP", map);
  EXPECT_EQ(Run({"V2.MAP", "copy.map"}), 0);
  EXPECT_EQ(Listing("COPY.MAP"), ExpectedListing("V2.MAP", {"ww ", ".. ", "\"\" ", "^^ ", "-- "}, ' '));
}

TEST_F(GriddumpTest, DriveOptionsMapDosDrivesToDirectories) {
  std::filesystem::create_directory(dir.File("maps"));
  dir.WriteFile("maps/V.MAP", UniformLevels({6, 6, 6, 6, 6}));
  EXPECT_EQ(Run({"--drive", "g:=" + dir.Path(), "G:\\MAPS\\V.MAP", "v.txt"}), 0);
  EXPECT_EQ(Listing("V.TXT"), ExpectedListing("G:\\maps\\V.MAP", {"-- ", "-- ", "-- ", "-- ", "-- "}, ' '));

  EXPECT_EQ(Run({"Q:\\V.MAP", "v.txt"}), 3);  // path not found, as DOS has it for a drive it lacks
  EXPECT_EQ(screen, Refused("Q:\\V.MAP", " was not found in this current directory!") +
                        "Drive Q: is not mapped; name its directory with --drive Q:=DIR\n");

  EXPECT_EQ(Run({"--drive", "nonsense", "V.MAP", "v.txt"}), fileio::exit_code::kBadOption);
  EXPECT_EQ(screen, "Bad option --drive nonsense; write it as --drive X:=DIR\n");
}

TEST_F(GriddumpTest, ColoursTheBannerOnATerminal) {
  EXPECT_EQ(Run({}, true), 0);
  EXPECT_EQ(screen.rfind("\r\n\r\n\x1b[0;92mGRIDDUMP.EXE -- \x1b[0;32mTARN Automatic", 0), 0u);
  EXPECT_NE(screen.find("\x1b[0;91mGRIDDUMP requires"), std::string::npos);
  EXPECT_NE(screen.find("\x1b[0;97mC:\\TARN\\GRIDDUMP"), std::string::npos);
  EXPECT_EQ(screen.substr(screen.size() - 4), "\x1b[0m");
}

}  // namespace
}  // namespace griddump
