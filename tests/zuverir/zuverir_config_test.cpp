// "ZUVERIR.DAT": read over the defaults with comments and blank lines skipped, created with
// its commented default lines, saved as bare values.
#include "zuverir/zuverir_config.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "fileio/run_time_error.h"
#include "tests/support/file_steps.h"
#include "tests/support/temp_dir.h"

namespace zuverir {
namespace {

// Each test gets a fixture of its own, so the directory starts without a settings file and nothing
// carries over from one test to the next.
class ZuverirFile : public ::testing::Test {
 protected:
  // ReadZuverirFile takes no path and finds the file in the current directory, so the text is
  // written to the temporary directory first and that directory is made current for the call.
  ZuverirConfig Read(const std::string& text) {
    dir.WriteFile("ZUVERIR.DAT", text);
    testsupport::ScopedCurrentDir here(dir.Path());
    return ReadZuverirFile();
  }
  testsupport::TempDir dir;
};

// One value a line in item order, so item n ends up at index n - 1. The values are already in
// capitals without outer blanks, which lets them be compared directly with what the reader
// returns.
const std::string kTwelveValues =
    "MY BBS\r\n1:1/1\r\nTHEIR BBS\r\n2:2/2\r\nWAR.ZIP\r\nC:\\M\\\r\nC:\\F\\\r\nC:\\G\\\r\nC:\\T\\\r\n"
    "C:\\X\\\r\nC:\\B\\\r\nC:\\L\\\r\n";

TEST_F(ZuverirFile, CommentsAndBlankLinesBetweenValuesChangeNothing) {
  const ZuverirConfig plain = Read(kTwelveValues);
  EXPECT_EQ(plain[0], "MY BBS");
  EXPECT_EQ(plain[11], "C:\\L\\");
  // Comment and blank lines must not use up an item, or each later value would slip by one. The
  // text also mixes in outer blanks, small letters ("my bbs" gives "MY BBS"), a bar right after a
  // value, bare LF line ends and a thirteenth value that must be ignored.
  const ZuverirConfig commented = Read(
      "| settings of the tournament\r\n\r\n  my bbs   | our name\r\n   \r\n1:1/1\r\n|\r\nTHEIR BBS\n2:2/2\r\n"
      "   | indented comment\r\nwar.zip|no blank before the bar\r\nC:\\M\\\r\nC:\\F\\\r\nC:\\G\\\r\nC:\\T\\\r\n"
      "C:\\X\\\r\nC:\\B\\\r\nC:\\L\\\r\nEXTRA LINE AFTER THE TWELFTH\r\n");
  EXPECT_EQ(commented, plain);
}

TEST_F(ZuverirFile, FiveLinesKeepTheDefaultDirectories) {
  // Five lines fill indexes 0 to 4; items 6 to 12, at indexes 5 to 11, must still hold what
  // DefaultConfig gives.
  const ZuverirConfig config = Read("A\r\nB\r\nC\r\nD\r\nE\r\n");
  EXPECT_EQ(config[4], "E");
  const ZuverirConfig defaults = DefaultConfig();
  for (int item = 6; item <= 12; ++item) EXPECT_EQ(config[item - 1], defaults[item - 1]) << "item " << item;
  EXPECT_EQ(defaults[5], "C:\\FD\\");
  EXPECT_EQ(defaults[11], "C:\\RA\\TXTFILES\\");
}

TEST_F(ZuverirFile, ValuesAreCutToEightyCharacters) {
  // The 90 letters lose their last 10, and the rest come back as capitals.
  const ZuverirConfig config = Read(std::string(90, 'a') + "\r\n");
  EXPECT_EQ(config[0], std::string(80, 'A'));
}

TEST_F(ZuverirFile, MissingFileIsCreatedWithTheCommentedDefaults) {
  testsupport::ScopedCurrentDir here(dir.Path());
  const ZuverirConfig config = LoadZuverirFile();
  EXPECT_EQ(config, DefaultConfig());
  // Compared byte for byte, so the padding counts: the bar stands in column 26, but in column 27
  // on the third line.
  const std::string expected =
      "UNKNOWN BBS              | Your BBS Name\r\n"
      "1:0/0                    | Your BBS FidoNet Address\r\n"
      "UNKNOWN BBS               | Opponent's BBS Name\r\n"
      "1:0/0                    | Opponent's BBS FidoNet Address\r\n"
      "BBSVSBBS.ZIP             | File Name of Tournament Data\r\n"
      "C:\\FD\\                   | Path/Dir for FrontDoor/Binkley\r\n"
      "C:\\FD\\FILE\\              | Path/Dir for File Directory\r\n"
      "C:\\TARNTOUR\\             | Path/Dir for Tournament Game\r\n"
      "C:\\FD\\FILE\\TEMP\\         | Temporary Path for Processing\r\n"
      "C:\\FD\\XROBOT\\            | Path/Dir for XRobot/Automailer\r\n"
      "C:\\FD\\FILE\\BACKUP\\       | Path/Dir for Tournament Backup Files\r\n"
      "C:\\RA\\TXTFILES\\          | Path/Dir for TOP10/FRONTIER Text Files\r\n";
  const auto bytes = dir.ReadFile("ZUVERIR.DAT");
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
  // An existing file is read, not replaced.
  dir.WriteFile("ZUVERIR.DAT", std::string("OURS\r\n"));
  // One line is enough for the file to count as present; it is not filled up to twelve lines
  // either.
  EXPECT_EQ(LoadZuverirFile()[0], "OURS");
  const auto kept = dir.ReadFile("ZUVERIR.DAT");
  EXPECT_EQ(std::string(kept.begin(), kept.end()), "OURS\r\n");
}

TEST_F(ZuverirFile, SaveWritesTheBareValuesAndReadsBackTheSame) {
  testsupport::ScopedCurrentDir here(dir.Path());
  ZuverirConfig config = DefaultConfig();
  config[0] = "MY BBS";
  SaveZuverirFile(config);
  const auto bytes = dir.ReadFile("ZUVERIR.DAT");
  const std::string text(bytes.begin(), bytes.end());
  // "MY BBS" and "1:0/0" with their CR LF pairs take 6 + 2 + 5 + 2 = 15 characters, so a comment
  // kept after the first value would show here.
  EXPECT_EQ(text.substr(0, 15), "MY BBS\r\n1:0/0\r\n");
  EXPECT_EQ(text.find('|'), std::string::npos);
  EXPECT_EQ(ReadZuverirFile(), config);
}

// Only a file that is not there is created: one whose open is refused ends the run with
// the open's error and is neither created nor replaced.
TEST_F(ZuverirFile, AnOpenRefusedIsARunTimeErrorNotAMissingFile) {
  testsupport::ScopedCurrentDir here(dir.Path());
  // The pass without a file comes first, since the second pass writes one that would stay for a
  // later pass.
  for (const bool there : {false, true}) {
    SCOPED_TRACE(there ? "there" : "not there");
    if (there) dir.WriteFile("ZUVERIR.DAT", kTwelveValues);
    testsupport::FailingStep refused(1, fileio::FileStep::kOpen, {EACCES, false});
    try {
      // Armed inside the try block, so the object is gone before the checks below open the file
      // themselves.
      const testsupport::ArmedFileSteps armed(refused);
      LoadZuverirFile();
      ADD_FAILURE() << "no run-time error";
    } catch (const fileio::RunTimeError& error) {
      // The refused open's EACCES reaches the caller as run-time error 5.
      EXPECT_EQ(error.Number(), 5);
    }
    // The expected answer is the pass's own starting state: still absent in the first, still
    // present in the second.
    EXPECT_EQ(dir.Exists("ZUVERIR.DAT"), there);
    if (there) {
      const auto bytes = dir.ReadFile("ZUVERIR.DAT");
      EXPECT_EQ(std::string(bytes.begin(), bytes.end()), kTwelveValues);
    }
  }
}

}  // namespace
}  // namespace zuverir
