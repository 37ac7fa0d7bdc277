// The configuration reader: command line, line cleaning, entry conversions and the exit
// code of every way a file can be wrong.
#include "common/configuration.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/scripted_backend.h"
#include "fileio/halt.h"
#include "tests/support/temp_dir.h"

namespace {

using common::ConfigReader;
using common::Configuration;

// 34 entries that the reader accepts.
std::vector<std::string> ValidEntries() {
  // Index i holds entry i + 1, so a test that sets e[17] changes entry 18. Most numeric entries
  // spell their own number (15 to 17, 20 to 28, 34), so a value that lands in the wrong field
  // shows itself.
  std::vector<std::string> entries = {
      "Demo BBS", "Jo", "Smith", "x", "x", "a", "b", "c", "Yes", "Direct", "Fast", "1", "init", "reg",
      "15", "16", "17", "3:00", "4:30", "20", "21", "22", "23", "24", "25", "26", "27", "28",
      "Normal", "Night", "None", "/srv/tarn/", "backup", "34"};
  return entries;
}

// Each line gets its CR LF, the last one too, so an empty string pushed after entry 34 becomes a
// real blank line at the end of the file.
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Reads `text` as TNCONFIG.DAT from a temporary directory; returns the halt code, or -1
// when the file was read whole.
struct ReadResult {
  // Stays -1 unless a HaltRequest arrives.
  int code = -1;
  Configuration config;
  std::string stream;
};

// The config is filled by reference, so after a halt the result still carries whatever was stored
// before it.
ReadResult ReadText(const std::string& text, ConfigReader reader = ConfigReader::kEditor,
                    std::vector<std::string> args = {}) {
  testsupport::TempDir dir;
  dir.WriteFile("TNCONFIG.DAT", text);
  // With no argument the reader opens the bare default name, so the process has to stand in the
  // directory that holds the file. Declared after `dir`, this object is destroyed before it.
  testsupport::ScopedCurrentDir inDir(dir.Path());
  console::ScriptedBackend backend;
  console::Console con(backend);
  ReadResult result;
  try {
    common::ReadConfiguration(con, args, reader, result.config);
  } catch (const fileio::HaltRequest& halt) {
    result.code = halt.code;
  }
  // Taken after the try block so that a halted read reports its output as well.
  result.stream = backend.StreamOutput();
  return result;
}

// `change` works on a fresh copy of the valid entries and may edit, add or drop some. The read is
// the editor's, with an empty command line.
ReadResult ReadEntries(const std::function<void(std::vector<std::string>&)>& change) {
  std::vector<std::string> entries = ValidEntries();
  change(entries);
  return ReadText(JoinLines(entries));
}

TEST(ConfigurationTest, ValidFileIsStoredUpperCasedAndTyped) {
  const ReadResult r = ReadEntries([](auto& e) {
    e[15] = "300";                                   // 8-bit entry keeps the low byte
    e[11] = "-1";                                    // 16-bit entry
    e[27] = "-2147483648";
    e[31] = "    c:\\tarn\\    | the game directory";  // blanks and a trailing comment
  });
  ASSERT_EQ(r.code, -1);
  EXPECT_EQ(r.config.bbsName, "DEMO BBS");
  EXPECT_EQ(r.config.gamePath, "C:\\TARN\\");
  // 300 - 256 = 44, the low byte of entry 16.
  EXPECT_EQ(r.config.playsPerDay, 44);
  EXPECT_EQ(r.config.comPort, -1);
  // The lowest 32-bit value is accepted; one past the highest, 2147483648, ends with 68 in the
  // exit cases below.
  EXPECT_EQ(r.config.maxCrystals, INT32_MIN);
  EXPECT_TRUE(r.config.useFossil);
  EXPECT_TRUE(r.config.directVideo);
  EXPECT_TRUE(r.config.fullScreenMaps);
  EXPECT_EQ(r.config.playStart.hour, 3);
  EXPECT_EQ(r.config.playEnd.minute, 30);
  // Comes from the last entry, so it also shows that the count of entries did not slip on the way.
  EXPECT_EQ(r.config.nodeCount, 34);
  EXPECT_EQ(r.config.configFileName, "TNCONFIG.DAT");
}

TEST(ConfigurationTest, CommentsAndBlankLinesDoNotCount) {
  std::vector<std::string> lines = ValidEntries();
  // The first three inserts go from back to front, so their positions are those of the original
  // list.
  lines.insert(lines.begin() + 5, "      | a comment after blanks");
  lines.insert(lines.begin() + 3, "");
  lines.insert(lines.begin(), "|header comment");
  // By now three lines have been added, so position 8 falls between the comment and entry 6. NOPE
  // is what the line cleaner returns for a line without content, and written out in the file it is
  // passed over in the same way: 38 lines, 34 entries.
  lines.insert(lines.begin() + 8, "NOPE");
  EXPECT_EQ(ReadText(JoinLines(lines)).code, -1);
}

// One edit to the valid entries and the halt code that must follow. The number that opens most
// names is the entry's, counted from 1.
struct ExitCase {
  const char* name;
  std::function<void(std::vector<std::string>&)> change;
  int expected;  // -1: accepted
};

class ConfigurationExitTest : public ::testing::TestWithParam<ExitCase> {};

TEST_P(ConfigurationExitTest, EndsWithEntryCode) {
  EXPECT_EQ(ReadEntries(GetParam().change).code, GetParam().expected) << GetParam().name;
}

// From entry 15 to 31 a bad value ends with the entry number plus 40, as 18 gives 58; entry 12
// gives 54 and entry 34 gives 82. A file that stops after 33 entries gives 53, but one whose last
// line is a comment in place of entry 34 gives 82. Lines past entry 34 give 51 even when blank.
// The words tried in pairs share a first letter, as TOGGLE and TEST do, so one letter does not
// decide them. Minute 60 is the highest accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigurationExitTest,
    ::testing::Values(
        ExitCase{"blank line after entry 34", [](auto& e) { e.push_back(""); }, 51},
        ExitCase{"comment after entry 34", [](auto& e) { e.push_back("| end"); }, 51},
        ExitCase{"33 entries", [](auto& e) { e.pop_back(); }, 53},
        ExitCase{"33 entries and a comment", [](auto& e) { e.back() = "| no entry 34"; }, 82},
        ExitCase{"16 written 12x", [](auto& e) { e[15] = "12x"; }, 56},
        ExitCase{"12 not a number", [](auto& e) { e[11] = "one"; }, 54},
        ExitCase{"15 empty sign", [](auto& e) { e[14] = "-"; }, 55},
        ExitCase{"28 beyond 32 bits", [](auto& e) { e[27] = "2147483648"; }, 68},
        ExitCase{"34 not a number", [](auto& e) { e[33] = "x"; }, 82},
        ExitCase{"29 TOGGLE", [](auto& e) { e[28] = "TOGGLE"; }, -1},
        ExitCase{"29 TOOL", [](auto& e) { e[28] = "TOOL"; }, -1},
        ExitCase{"29 TEST", [](auto& e) { e[28] = "TEST"; }, 69},
        ExitCase{"29 unknown letter", [](auto& e) { e[28] = "Q"; }, 69},
        ExitCase{"30 EVERY", [](auto& e) { e[29] = "EVERY"; }, -1},
        ExitCase{"30 SUNDAY", [](auto& e) { e[29] = "SUNDAY"; }, 70},
        ExitCase{"31 LATE", [](auto& e) { e[30] = "late"; }, -1},
        ExitCase{"31 LOW", [](auto& e) { e[30] = "LOW"; }, 71},
        ExitCase{"18 12:60", [](auto& e) { e[17] = "12:60"; }, -1},
        ExitCase{"18 00:30", [](auto& e) { e[17] = "00:30"; }, -1},
        ExitCase{"18 12:61", [](auto& e) { e[17] = "12:61"; }, 58},
        ExitCase{"18 1230", [](auto& e) { e[17] = "1230"; }, 58},
        ExitCase{"18 12:30:00", [](auto& e) { e[17] = "12:30:00"; }, 58},
        ExitCase{"18 minute not a number", [](auto& e) { e[17] = "12:xx"; }, 58},
        ExitCase{"19 rejected", [](auto& e) { e[18] = "noon"; }, 59}));

// The words come in small and mixed letters and still match. An hour that is no number passes
// where such a minute is refused with 58.
TEST(ConfigurationTest, LetterCodesAndClockValues) {
  const ReadResult r = ReadEntries([](auto& e) {
    e[28] = "toggle";
    e[29] = "every";
    e[30] = "Hard";
    e[17] = "xx:15";
  });
  ASSERT_EQ(r.code, -1);
  EXPECT_EQ(r.config.dropFileType, 15);
  EXPECT_EQ(r.config.resetSchedule, 5);
  EXPECT_EQ(r.config.difficulty, 2);
  EXPECT_EQ(r.config.playStart.hour, 255);  // an hour that is not a number is kept as -1
  EXPECT_EQ(r.config.playStart.minute, 15);
}

// Both texts break the editor's clock rules, where 12:61 already ends with 58 and a word such as
// "noon" with 59.
TEST(ConfigurationTest, TournamentReaderTakesAnyClockText) {
  std::vector<std::string> entries = ValidEntries();
  entries[17] = "whenever";
  entries[18] = "12:99";
  const ReadResult r = ReadText(JoinLines(entries), ConfigReader::kTournament);
  EXPECT_EQ(r.code, -1);
  // The editor writes one empty line per clock entry; the tournament program none.
  EXPECT_EQ(r.stream, "");
}

TEST(ConfigurationTest, CtrlZEndsTheFileAndLfLinesAreRead) {
  std::string text;
  for (const std::string& entry : ValidEntries()) text += entry + "\n";
  // Ctrl-Z (0x1A) is the DOS end-of-file mark. Were it not honoured, the text behind it would
  // count as a line after entry 34 and end with 51.
  EXPECT_EQ(ReadText(text + "\x1A" + "more lines\r\n").code, -1);
}

TEST(ConfigurationTest, LongLinesAreCutAtEightyCharacters) {
  // Entry 33 is 79 letters and "| x", 82 characters in all. A cut at 80 still keeps the bar as the
  // last character, so the comment is recognised and 79 letters remain.
  const ReadResult r = ReadEntries([](auto& e) { e[0] = std::string(200, 'a'); e[32] = std::string(79, 'b') + "| x"; });
  ASSERT_EQ(r.code, -1);
  EXPECT_EQ(r.config.bbsName, std::string(80, 'A'));
  EXPECT_EQ(r.config.backupPath, std::string(79, 'B'));
}

TEST(ConfigurationTest, BadFilesEndWithDocumentedCodes) {
  std::string garbage;
  // 7919 is odd, so each run of 256 steps yields every byte value once, line ends and Ctrl-Z among
  // them. The sequence is the same in each run, so a failure can be repeated.
  for (int i = 0; i < 5000; ++i) garbage.push_back(static_cast<char>((i * 7919 + 13) % 256));
  const int codes[] = {ReadText("").code, ReadText(garbage).code, ReadText(std::string(100000, 'x')).code,
                       ReadText(std::string(3000, '\n')).code};
  // 50 is left out because the file exists, and -1 because none of these texts holds a valid set
  // of entries.
  for (int code : codes) {
    EXPECT_TRUE(code == 51 || code == 53 || (code >= 54 && code <= 71) || code == 82) << code;
  }
  EXPECT_EQ(codes[0], 53);
}

TEST(ConfigurationTest, MissingFileEndsWith50OrTheTournamentMessage) {
  testsupport::TempDir dir;
  testsupport::ScopedCurrentDir inDir(dir.Path());
  for (ConfigReader reader : {ConfigReader::kEditor, ConfigReader::kTournament}) {
    console::ScriptedBackend backend;
    console::Console con(backend);
    // Declared outside the try block, since the file name is checked after the halt: it must be
    // set before the file is opened.
    Configuration config;
    int code = -1;
    try {
      common::ReadConfiguration(con, {"game.cfg"}, reader, config);
    } catch (const fileio::HaltRequest& halt) {
      code = halt.code;
    }
    EXPECT_EQ(config.configFileName, "GAME.CFG");
    if (reader == ConfigReader::kEditor) {
      EXPECT_EQ(code, 50);
      // The 0xAF mark opens the editor's line only. The name appears in capitals because no file
      // on disk supplies another spelling.
      EXPECT_EQ(backend.StreamOutput(), "\xAF Using \"GAME.CFG\" configuration file\n");
    } else {
      EXPECT_EQ(code, 0);
      EXPECT_EQ(backend.StreamOutput(),
                "Using \"GAME.CFG\" configuration file\n\nZUVERIR.EXE could not find GAME.CFG configuration file.\n");
    }
  }
}

TEST(ConfigurationTest, ADeviceOrFifoIsRefusedAsAFileThatCannotBeOpened) {
  testsupport::TempDir dir;
  testsupport::ScopedCurrentDir inDir(dir.Path());
  ASSERT_EQ(mkfifo("TNCONFIG.DAT", 0644), 0);
  // Opening a FIFO to read waits until a writer has it open. This descriptor counts as a writer
  // and has to stay open through all the cases.
  const int holder = open("TNCONFIG.DAT", O_RDWR | O_NONBLOCK);  // no wait even if not refused
  ASSERT_GE(holder, 0);
  // The codes are those of a missing file, 50 for the editor and 0 for the tournament program. The
  // last case has no argument and so meets the FIFO under the default name.
  const struct {
    std::vector<std::string> args;
    ConfigReader reader;
    int code;
  } cases[] = {
      {{"/dev/zero"}, ConfigReader::kEditor, 50},
      {{"/dev/zero"}, ConfigReader::kTournament, 0},
      {{}, ConfigReader::kEditor, 50},
  };
  for (const auto& c : cases) {
    console::ScriptedBackend backend;
    console::Console con(backend);
    Configuration config;
    int code = -1;
    try {
      common::ReadConfiguration(con, c.args, c.reader, config);
    } catch (const fileio::HaltRequest& halt) {
      code = halt.code;
    }
    EXPECT_EQ(code, c.code) << config.configFileName;
    // Still empty, so not even the first entry was taken from the device.
    EXPECT_EQ(config.bbsName, "");
  }
  close(holder);
}

// Only the first argument counts: "LOCAL" after a file name changes nothing. "L" or "local" keeps
// the default file, and the tournament reader writes no line for it. A leading slash makes no
// switch, so "/novga" is a file name.
TEST(ConfigurationTest, CommandLineChoosesTheFile) {
  struct Case {
    std::vector<std::string> args;
    ConfigReader reader;
    std::string fileName;
    std::string stream;
  };
  const Case cases[] = {
      {{}, ConfigReader::kEditor, "TNCONFIG.DAT", ""},
      {{"local"}, ConfigReader::kEditor, "TNCONFIG.DAT", "\xAF Local mode\n"},
      {{"L", "x"}, ConfigReader::kEditor, "TNCONFIG.DAT", "\xAF Local mode\n"},
      {{"L"}, ConfigReader::kTournament, "TNCONFIG.DAT", ""},
      {{"/novga"}, ConfigReader::kEditor, "/NOVGA", "\xAF Using \"/NOVGA\" configuration file\n"},
      {{"my.dat", "LOCAL"}, ConfigReader::kEditor, "MY.DAT", "\xAF Using \"MY.DAT\" configuration file\n"},
  };
  for (const Case& c : cases) {
    console::ScriptedBackend backend;
    console::Console con(backend);
    Configuration config;
    common::ParseCommandLine(con, c.args, c.reader, config);
    EXPECT_EQ(config.configFileName, c.fileName);
    EXPECT_EQ(backend.StreamOutput(), c.stream);
  }
}

// The name is kept in capitals for the reader; the line shows it as the disk spells it.
TEST(ConfigurationTest, TheChosenFileIsNamedAsTheDiskSpellsIt) {
  testsupport::TempDir dir;
  dir.WriteFile("game.cfg", std::string("x"));
  const std::string given = dir.Path() + "/game.cfg";
  for (const ConfigReader reader : {ConfigReader::kEditor, ConfigReader::kTournament}) {
    console::ScriptedBackend backend;
    console::Console con(backend);
    Configuration config;
    common::ParseCommandLine(con, {given}, reader, config);
    EXPECT_NE(config.configFileName, given);
    // Searched for rather than compared whole, because the editor puts its mark before the text
    // and the tournament program does not.
    EXPECT_NE(backend.StreamOutput().find("Using \"" + given + "\" configuration file\n"), std::string::npos);
  }
}

TEST(ConfigurationTest, InfoLineColours) {
  console::ScriptedBackend backend;
  console::Console con(backend);
  common::WriteInfoLine(con, "Local mode");
  // The mask drops the background bits, leaving the foreground colour.
  EXPECT_EQ(con.Screen().TextAttr() & 0x0F, 3);  // cyan afterwards
  // 175 is 0xAF, the mark that also opens the line in the stream output.
  EXPECT_EQ(con.Screen().At(1, 1).ch, 175);
  EXPECT_EQ(con.Screen().At(1, 1).attr & 0x0F, 11);  // the line itself light cyan
}

// The line is cut at the first bar and then trimmed: "a | b" becomes "a " and then "a". When
// nothing is left the result is NOPE, so a line that really says NOPE cannot be told from an empty
// one.
TEST(ConfigurationTest, CleanConfigLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"  abc  ", "abc"}, {"| comment", "NOPE"}, {"   |x", "NOPE"}, {"", "NOPE"}, {"   ", "NOPE"},
      {"a | b", "a"},     {"a|", "a"},           {" | ", "NOPE"},   {"NOPE", "NOPE"},
      {std::string(90, 'z'), std::string(80, 'z')},
  };
  for (const auto& [line, cleaned] : cases) EXPECT_EQ(common::CleanConfigLine(line), cleaned) << line;
}

}  // namespace
