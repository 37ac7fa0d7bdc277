// The failing-step helper itself, on a small session over real files: it finds a torn
// record, a file left behind and a wrong run-time error, and passes a session that
// keeps its promises.
#include "tests/support/failing_steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fileio/file_ops.h"
#include "fileio/record_file.h"
#include "fileio/run_time_error.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::FailingStepsPlan;
using testsupport::SessionEnd;

std::vector<std::uint8_t> Record(std::uint8_t fill) { return std::vector<std::uint8_t>(10, fill); }

// Runs `body` in the directory as a program would: a run-time error ends it with its
// number and (here) always with its report.
SessionEnd AsProgram(const std::string& dir, const std::function<void()>& body) {
  testsupport::ScopedCurrentDir here(dir);
  try {
    body();
  } catch (const fileio::RunTimeError& error) {
    return {error.Number(), true, true};
  }
  return {};
}

class FailingStepsHelper : public ::testing::Test {
 protected:
  FailingStepsHelper() {
    std::vector<std::uint8_t> two = Record(1);
    const auto second = Record(2);
    two.insert(two.end(), second.begin(), second.end());
    dir_.WriteFile("DATA.TN", two);
    plan_.dir = dir_.Path();
    plan_.records = {{"DATA.TN", 10}};
  }

  testsupport::TempDir dir_;
  FailingStepsPlan plan_;
};

TEST_F(FailingStepsHelper, ASessionThatKeepsItsPromisesPasses) {
  plan_.session = [&] {
    return AsProgram(dir_.Path(), [] {
      fileio::RecordFile file = fileio::RecordFile::Open("DATA.TN", 10);
      std::vector<std::uint8_t> record(10);
      file.Read(1, record);
      file.Write(1, Record(7));  // overwritten in place
      file.Write(2, Record(8));  // appended
      file.Close();
      fileio::ReplaceFileAtomically("SETTINGS.DAT", std::vector<std::uint8_t>(5, 'S'));
      // Record 1 changes again after another file: a run stopped before leaves it whole
      // in its first new form.
      fileio::RecordFile again = fileio::RecordFile::Open("DATA.TN", 10);
      again.Write(1, Record(6));
      again.Close();
    });
  };
  const auto result = testsupport::RunWithEachStepFailing(plan_);
  EXPECT_TRUE(result.faults.empty()) << result.faults.front();
  EXPECT_GE(result.steps.size(), 10u);
  EXPECT_GT(result.endedWithRightError, 0);
  EXPECT_EQ(result.damagedRuns, 0);
}

TEST_F(FailingStepsHelper, FindsTornRecordsStrayFilesAndWrongNumbers) {
  // A program that writes with no undo, leaves a scratch file, and reports every failure
  // as error 1.
  plan_.session = [&] {
    testsupport::ScopedCurrentDir here(dir_.Path());
    fileio::RecordFile scratch;
    if (fileio::RecordFile::TryCreate("SCRATCH.TMP", 1, scratch) != 0) return SessionEnd{1, true, true};
    fileio::RecordFile file;
    if (fileio::RecordFile::TryOpen("DATA.TN", 5, fileio::RecordFile::Access::kReadWrite, file) != 0) {
      return SessionEnd{1, true, true};
    }
    // Two half records for one record: the second failing tears it.
    if (file.TryWrite(2, std::vector<std::uint8_t>(5, 9)) != 0) return SessionEnd{1, true, true};
    if (file.TryWrite(3, std::vector<std::uint8_t>(5, 9)) != 0) return SessionEnd{1, true, true};
    fileio::TryEraseFile("SCRATCH.TMP");
    return SessionEnd{};
  };
  const auto result = testsupport::RunWithEachStepFailing(plan_);
  const auto found = [&](const std::string& text) {
    for (const std::string& fault : result.faults) {
      if (fault.find(text) != std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(found("DATA.TN: record 1 torn")) << result.faults.size();
  EXPECT_TRUE(found("SCRATCH.TMP: left behind"));
  EXPECT_TRUE(found("ended with run-time error 1, not 150"));
  EXPECT_GT(result.damagedRuns, 0);
}

// A log that runs on: a run that ended early may add other lines than the clean run, but
// never change an old one, cut the log or add part of a line.
TEST(FindDamageTest, ALogThatRunsOnKeepsItsOldRecordsAndAddsWholeOnes) {
  const auto log = [](std::initializer_list<std::uint8_t> fills) {
    std::vector<std::uint8_t> bytes;
    for (const std::uint8_t fill : fills) {
      const auto record = Record(fill);
      bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return testsupport::FileImage{bytes};
  };
  const testsupport::DirectorySnapshot before = {{"NEWS.TN", log({1, 2})}};
  const testsupport::DirectorySnapshot clean = {{"NEWS.TN", log({1, 2, 3, 4})}};
  const std::vector<testsupport::RecordRule> rules = {{"NEWS.TN", 10, true}};
  const struct {
    const char* label;
    testsupport::FileImage now;
    std::vector<std::string> damage;
  } cases[] = {
      {"other lines added", log({1, 2, 7}), {}},
      {"nothing added", log({1, 2}), {}},
      {"an old line changed", log({1, 9, 3}), {"NEWS.TN: record 1 torn"}},
      {"cut short", log({1}), {"NEWS.TN: cut short to 10 bytes"}},
      {"part of a line added", log({1, 2, 3}), {"NEWS.TN: 25 bytes, not whole records of 10"}},
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.label);
    if (c.label == std::string("part of a line added")) c.now.bytes.resize(25);
    EXPECT_EQ(testsupport::FindDamage(before, clean, {{"NEWS.TN", c.now}}, rules), c.damage);
  }
  // Compared record by record, the same log with other lines added is torn.
  EXPECT_EQ(testsupport::FindDamage(before, clean, {{"NEWS.TN", log({1, 2, 7})}}, {{"NEWS.TN", 10}}),
            (std::vector<std::string>{"NEWS.TN: record 2 torn"}));
}

}  // namespace
