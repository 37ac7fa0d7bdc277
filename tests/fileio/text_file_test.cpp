// DOS text files on real files: line ends, the Ctrl-Z end mark, and appending.
#include "fileio/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <vector>

#include "fileio/file_calls.h"
#include "tests/fileio/fileio_test_support.h"
#include "tests/support/file_steps.h"

namespace {

using fileio::TextReader;
using fileio::TextWriter;
using fileio_test::ThrownNumber;

class TextFiles : public fileio_test::InTempDir {
 protected:
  std::vector<std::string> ReadAllLines(const std::string& name) {
    std::vector<std::string> lines;
    TextReader reader = TextReader::Open(name);
    while (auto line = reader.ReadLine()) lines.push_back(*line);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_FALSE(reader.ReadLine().has_value());
    return lines;
  }
};

TEST_F(TextFiles, ReadsLinesEndedByCrLfOrLfUpToCtrlZ) {
  const std::string longLine(200, 'L');
  const struct {
    std::string content;
    std::vector<std::string> lines;
  } cases[] = {
      {"ONE\r\nTWO\r\n", {"ONE", "TWO"}},
      {"ONE\nTWO", {"ONE", "TWO"}},
      {"ONE\r\n\r\n\nTWO\r\n", {"ONE", "", "", "TWO"}},
      {"ONE\r\nTWO\x1aTHREE\r\n", {"ONE", "TWO"}},
      {"ONE\r\n\x1a", {"ONE"}},
      {"\x1aONE\r\n", {}},
      {"", {}},
      {"A\rB\r\n", {"A\rB"}},
      {"LAST\r", {"LAST"}},
      {longLine + "\r\nX", {longLine, "X"}},
  };
  for (const auto& c : cases) {
    dir_.WriteFile("CONFIG.DAT", c.content);
    EXPECT_EQ(ReadAllLines("config.dat"), c.lines) << testing::PrintToString(c.content);
  }
}

TEST_F(TextFiles, ALineIsKeptUpTo255CharactersAndTheRestIsSkipped) {
  const std::string kept(255, 'K');
  const struct {
    std::string content;
    std::vector<std::string> lines;
  } cases[] = {
      {std::string(254, 'K') + "\r\nNEXT", {std::string(254, 'K'), "NEXT"}},
      {kept + "\r\nNEXT", {kept, "NEXT"}},
      {kept + "\rX\r\nNEXT", {kept, "NEXT"}},
      {kept + std::string(5'000'000, 'x') + "\r\nNEXT\r\n", {kept, "NEXT"}},
      {kept + std::string(10'000, 'x') + "\x1a" + "JUNK\r\n", {kept}},
  };
  for (const auto& c : cases) {
    dir_.WriteFile("CONFIG.DAT", c.content);
    EXPECT_EQ(ReadAllLines("CONFIG.DAT"), c.lines) << c.content.size();
  }
  // A caller may keep less.
  dir_.WriteFile("CONFIG.DAT", std::string(100, 'a') + "\r\n");
  EXPECT_EQ(TextReader::Open("CONFIG.DAT").ReadLine(80), std::string(80, 'a'));
}

TEST_F(TextFiles, AtEndSeesTheCtrlZAheadOfJunk) {
  dir_.WriteFile("T.TXT", "ONE\r\n\x1aJUNK\r\n");
  TextReader reader = TextReader::Open("T.TXT");
  EXPECT_FALSE(reader.AtEnd());
  EXPECT_EQ(reader.ReadLine(), "ONE");
  EXPECT_TRUE(reader.AtEnd());
}

TEST_F(TextFiles, OpeningForReadingFailsWithTheDosNumbers) {
  TextReader reader;
  EXPECT_EQ(TextReader::TryOpen("NONE.TXT", reader), 2);
  EXPECT_EQ(TextReader::TryOpen("NODIR\\NONE.TXT", reader), 3);
  ASSERT_EQ(mkdir(dir_.File("SUB").c_str(), 0755), 0);
  EXPECT_EQ(TextReader::TryOpen("SUB", reader), 5);
  EXPECT_EQ(ThrownNumber([] { TextReader::Open("NONE.TXT"); }), 2);
}

TEST_F(TextFiles, WritesLinesWithCrLfAndCreateTruncates) {
  dir_.WriteFile("OUT.TXT", std::string(100, 'x'));
  TextWriter writer = TextWriter::Create("out.txt");
  writer.WriteLine("FIRST");
  writer.Write("SEC");
  writer.Write("OND");
  writer.WriteLine();
  writer.WriteLine("\xb2\xb1\xb0 CP437");
  writer.Close();
  EXPECT_EQ(ReadText("OUT.TXT"), "FIRST\r\nSECOND\r\n\xb2\xb1\xb0 CP437\r\n");
}

TEST_F(TextFiles, WritesTextLargerThanItsBuffer) {
  std::string expected;
  TextWriter writer = TextWriter::Create("BIG.TXT");
  for (int i = 0; i < 500; ++i) {
    const std::string line = "LINE " + std::to_string(i) + std::string(40, '.');
    writer.WriteLine(line);
    expected += line + "\r\n";
  }
  writer.Close();
  EXPECT_EQ(ReadText("BIG.TXT"), expected);
}

TEST_F(TextFiles, AppendDropsTheCtrlZThatEndsTheOldText) {
  const struct {
    std::string before;
    std::string after;
  } cases[] = {
      {"OLD\r\n", "OLD\r\nNEW\r\n"},
      {"OLD\r\n\x1a", "OLD\r\nNEW\r\n"},
      {"OLD\r\n\x1a\x1a\x1a", "OLD\r\nNEW\r\n"},
      {"", "NEW\r\n"},
      {std::string(300, 'x') + "\x1a", std::string(300, 'x') + "NEW\r\n"},
  };
  for (const auto& c : cases) {
    dir_.WriteFile("FRONTIER.TN", c.before);
    TextWriter writer = TextWriter::Append("frontier.tn");
    writer.WriteLine("NEW");
    writer.Close();
    EXPECT_EQ(ReadText("FRONTIER.TN"), c.after) << testing::PrintToString(c.before);
  }
}

TEST_F(TextFiles, AnAppendPastItsBufferIsWrittenAsItGoesAndAShortWriteIsADiskWriteError) {
  // 50 lines of 102 bytes: the buffer of 4,096 bytes is written out on the way.
  const std::string line(100, 'n');
  const auto appendLines = [&] {
    TextWriter writer = TextWriter::Append("FRONTIER.TN");
    for (int i = 0; i < 50; ++i) writer.WriteLine(line);
    writer.Close();
  };
  dir_.WriteFile("FRONTIER.TN", std::string("OLD\r\n"));
  EXPECT_EQ(ThrownNumber(appendLines), 0);
  std::string expected = "OLD\r\n";
  for (int i = 0; i < 50; ++i) expected += line + "\r\n";
  EXPECT_EQ(ReadText("FRONTIER.TN"), expected);

  // The write of the full buffer stops short and the disk is full.
  testsupport::FailingStep shortWrite(1, fileio::FileStep::kWrite, {.shortCount = true});
  const testsupport::ArmedFileSteps armed(shortWrite);
  EXPECT_EQ(ThrownNumber(appendLines), 101);
  EXPECT_TRUE(shortWrite.Fired());
}

TEST_F(TextFiles, AppendToAMissingFileFailsAndCreatesNothing) {
  TextWriter writer;
  EXPECT_EQ(TextWriter::TryAppend("FRONTIER.TN", writer), 2);
  EXPECT_FALSE(writer.IsOpen());
  EXPECT_EQ(TextWriter::TryAppend("NODIR\\FRONTIER.TN", writer), 3);
  EXPECT_EQ(ThrownNumber([] { TextWriter::Append("FRONTIER.TN"); }), 2);
  EXPECT_FALSE(dir_.Exists("FRONTIER.TN"));
}

TEST_F(TextFiles, TextThatCannotBeWrittenIsADiskWriteErrorAtClose) {
  TextWriter writer = TextWriter::Create("FULL.TXT");
  writer.WriteLine(std::string(100, 'x'));
  testsupport::FileSizeLimit limit(50);
  EXPECT_EQ(ThrownNumber([&] { writer.Close(); }), 101);
  EXPECT_FALSE(writer.IsOpen());
  EXPECT_EQ(ThrownNumber([&] { writer.WriteLine("more"); }), 103);
}

}  // namespace
