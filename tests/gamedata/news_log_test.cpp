// The news log: how each kind of line is stored, and where the two ways of appending put
// a new line.
#include "gamedata/news_log.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <string>
#include <vector>

#include "fileio/run_time_error.h"
#include "tests/support/file_steps.h"
#include "tests/support/temp_dir.h"

namespace {

using gamedata::kNewsRecordSize;
using gamedata::NewsRecord;

const std::string kRule(72, '\xF7');
const std::string kShades = "\xB2\xB2\xB2\xB1\xB1\xB1\xB0\xB0\xB0";

struct LineCase {
  char kind;
  std::string text;
  std::string stored;
};

class NewsLineTextTest : public testing::TestWithParam<LineCase> {};

TEST_P(NewsLineTextTest, StoresTheKindsText) {
  const LineCase& c = GetParam();
  EXPECT_EQ(gamedata::NewsLineText(c.kind, c.text), c.stored)
      << "kind " << c.kind << " text \"" << c.text << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NewsLineTextTest,
    testing::Values(LineCase{'D', "ignored", kRule}, LineCase{'D', "", kRule},
                    LineCase{'S', "EDITING : Loading Editor for TARN", "EDITING : Loading Editor for TARN"},
                    LineCase{'S', " ", " "},
                    LineCase{'N', "Player [ZAK] modified", "\xFE Player [ZAK] modified"},
                    LineCase{'A', "Tournament begins", kShades + " Tournament begins"},
                    LineCase{'S', std::string(90, 'x'), std::string(80, 'x')},
                    LineCase{'N', std::string(80, 'y'), "\xFE " + std::string(78, 'y')},
                    LineCase{'A', std::string(75, 'z'), kShades + " " + std::string(70, 'z')}));

TEST(NewsRecordTest, TextKeepsTheBytesBehindItsLengthAndClampsTheLengthByte) {
  NewsRecord record;
  record.bytes.fill(0x55);
  record.SetKind('S');
  record.SetText("abc");
  EXPECT_EQ(record.Kind(), 'S');
  EXPECT_EQ(record.Text(), "abc");
  EXPECT_EQ(record.bytes[1], 3);
  EXPECT_EQ(record.bytes[5], 0x55);  // behind the new text: as it was
  EXPECT_EQ(record.bytes[81], 0x55);

  record.bytes[1] = 200;  // a length byte beyond the capacity reads as 80 characters
  EXPECT_EQ(record.Text().size(), 80u);
}

// A news log of `count` records whose texts are "old 0", "old 1" ...
std::vector<std::uint8_t> LogOf(int count, char kind = 'S') {
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < count; ++i) {
    NewsRecord record;
    record.SetKind(kind);
    record.SetText("old " + std::to_string(i));
    bytes.insert(bytes.end(), record.bytes.begin(), record.bytes.end());
  }
  return bytes;
}

std::vector<NewsRecord> ReadLog(const testsupport::TempDir& dir) {
  const auto bytes = dir.ReadFile("FRONTIER.TN");
  std::vector<NewsRecord> records(bytes.size() / kNewsRecordSize);
  for (std::size_t i = 0; i < records.size(); ++i) {
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(i * kNewsRecordSize),
                kNewsRecordSize, records[i].bytes.begin());
  }
  return records;
}

TEST(NewsLogTest, AppendsConsecutiveRecordsAfterThoseCountedAtStartUp) {
  testsupport::TempDir dir;
  const auto before = LogOf(3);
  dir.WriteFile("FRONTIER.TN", before);
  gamedata::NewsLog log(dir.Path() + "/", 3);

  log.LogNews('D', "anything");
  log.LogNews('N', "Player [ZAK] deleted");

  const auto bytes = dir.ReadFile("FRONTIER.TN");
  ASSERT_EQ(bytes.size(), 5 * kNewsRecordSize);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), bytes.begin()));
  const auto records = ReadLog(dir);
  EXPECT_EQ(records[3].Kind(), 'D');
  EXPECT_EQ(records[3].Text(), kRule);
  EXPECT_EQ(records[4].Kind(), 'N');
  EXPECT_EQ(records[4].Text(), "\xFE Player [ZAK] deleted");
  EXPECT_EQ(log.RecordCount(), 5);
}

TEST(NewsLogTest, KeepsALineTheGameAppendedMeanwhile) {
  testsupport::TempDir dir;
  dir.WriteFile("FRONTIER.TN", LogOf(2));
  gamedata::NewsLog log(dir.Path() + "/", 2);
  log.LogNews('S', "first");

  // The game, on another node, appends two lines of its own.
  auto bytes = dir.ReadFile("FRONTIER.TN");
  const auto gameLines = LogOf(2, 'G');
  bytes.insert(bytes.end(), gameLines.begin(), gameLines.end());
  dir.WriteFile("FRONTIER.TN", bytes);

  log.LogNews('S', "second");
  const auto records = ReadLog(dir);
  ASSERT_EQ(records.size(), 6u);
  EXPECT_EQ(records[2].Text(), "first");
  EXPECT_EQ(records[3].Kind(), 'G');
  EXPECT_EQ(records[4].Kind(), 'G');
  EXPECT_EQ(records[5].Text(), "second");
  EXPECT_EQ(log.RecordCount(), 6);
}

TEST(NewsLogTest, NeverWritesBeforeTheCount) {
  testsupport::TempDir dir;
  dir.WriteFile("FRONTIER.TN", LogOf(2));  // cut short after the count was taken
  gamedata::NewsLog log(dir.Path() + "/", 4);
  log.LogNews('S', "late");
  const auto records = ReadLog(dir);
  ASSERT_EQ(records.size(), 5u);
  EXPECT_EQ(records[1].Text(), "old 1");
  EXPECT_EQ(records[4].Text(), "late");
}

TEST(NewsLogTest, MissingLogIsRunTimeErrorTwo) {
  testsupport::TempDir dir;
  gamedata::NewsLog log(dir.Path() + "/", 0);
  try {
    log.LogNews('S', "x");
    ADD_FAILURE() << "no run-time error";
  } catch (const fileio::RunTimeError& error) {
    EXPECT_EQ(error.Number(), 2);
  }
  EXPECT_FALSE(dir.Exists("FRONTIER.TN"));
}

TEST(NewsLogByScanningTest, WritesAtTheFirstRecordThatCannotBeRead) {
  struct Case {
    int records;
    std::size_t extraBytes;  // a torn record at the end cannot be read either
  };
  for (const Case c : {Case{0, 0}, Case{4, 0}, Case{4, 10}}) {
    testsupport::TempDir dir;
    auto bytes = LogOf(c.records);
    bytes.insert(bytes.end(), c.extraBytes, 0x33);
    dir.WriteFile("FRONTIER.TN", bytes);

    gamedata::LogNewsByScanning(dir.Path() + "/", 'A', "Tournament begins");

    const auto records = ReadLog(dir);
    ASSERT_EQ(records.size(), static_cast<std::size_t>(c.records + 1)) << c.records << "+" << c.extraBytes;
    EXPECT_EQ(dir.ReadFile("FRONTIER.TN").size(), (c.records + 1) * kNewsRecordSize);
    EXPECT_EQ(records.back().Kind(), 'A');
    EXPECT_EQ(records.back().Text(), kShades + " Tournament begins");
    if (c.records > 0) {
      EXPECT_EQ(records[c.records - 1].Text(), "old " + std::to_string(c.records - 1));
    }
  }
}

TEST(NewsLogByScanningTest, MissingLogIsRunTimeErrorTwo) {
  testsupport::TempDir dir;
  try {
    gamedata::LogNewsByScanning(dir.Path() + "/", 'A', "x");
    ADD_FAILURE() << "no run-time error";
  } catch (const fileio::RunTimeError& error) {
    EXPECT_EQ(error.Number(), 2);
  }
}

// A whole record that cannot be read is no end of the log: the line is not written over
// it, the read error ends the run and the log keeps its bytes.
TEST(NewsLogByScanningTest, AFailedReadOfAWholeRecordIsARunTimeErrorNotTheEnd) {
  testsupport::TempDir dir;
  const auto bytes = LogOf(4);
  dir.WriteFile("FRONTIER.TN", bytes);
  testsupport::FailingStep failing(3, fileio::FileStep::kRead, {EIO, false});
  try {
    const testsupport::ArmedFileSteps armed(failing);
    gamedata::LogNewsByScanning(dir.Path() + "/", 'A', "x");
    ADD_FAILURE() << "no run-time error";
  } catch (const fileio::RunTimeError& error) {
    EXPECT_EQ(error.Number(), 100);
  }
  EXPECT_TRUE(failing.Fired());
  EXPECT_EQ(dir.ReadFile("FRONTIER.TN"), bytes);
}

}  // namespace
