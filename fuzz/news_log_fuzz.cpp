// The news log on any file. Input: a kind byte, a text length byte and the text, then
// the bytes of "FRONTIER.TN" as found in the game directory.
//
// Checked: every whole record reads, with a text no longer than 80 characters, and the
// record after the last whole one does not; the editor's way of adding a line (count at
// start-up, also when the count is stale) and the tournament program's way (read until a
// read fails) put the same record at the same place, right behind the last whole record;
// the records before it keep their bytes and the file ends in whole records.
#include <algorithm>
#include <array>
#include <string>

#include "fileio/record_file.h"
#include "fileio/run_time_error.h"
#include "fuzz/fuzz_check.h"
#include "gamedata/news_log.h"

namespace {

using gamedata::kNewsRecordSize;
using gamedata::NewsRecord;

constexpr const char* kNewsFile = "FRONTIER.TN";

void ReadEveryRecord(std::uint32_t& count) {
  auto file = fileio::RecordFile::Open(kNewsFile, kNewsRecordSize,
                                       fileio::RecordFile::Access::kReadOnly);
  count = file.Count();
  NewsRecord record;
  for (std::uint32_t n = 0; n < count; ++n) {
    file.Read(n, record.bytes);
    const std::string text = record.Text();
    FUZZ_CHECK(text.size() <= 80, std::to_string(n));
    FUZZ_CHECK(text.size() == std::min<std::size_t>(record.bytes[1], 80), std::to_string(n));
  }
  FUZZ_CHECK(file.TryRead(count, record.bytes) == fileio::error::kDiskRead,
             "the record after the last whole one was read");
  file.Close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::InScratchDirectory scratch;
  if (size < 2) return 0;
  const char kind = static_cast<char>(data[0]);
  const std::size_t textLength = std::min<std::size_t>(data[1], size - 2);
  const std::string text(reinterpret_cast<const char*>(data + 2), textLength);
  const std::uint8_t* log = data + 2 + textLength;
  const std::size_t logSize = size - 2 - textLength;

  fuzz::WriteWholeFile(kNewsFile, log, logSize);
  std::uint32_t count = 0;
  ReadEveryRecord(count);
  FUZZ_CHECK(count == logSize / kNewsRecordSize, std::to_string(count));

  NewsRecord line;
  line.SetKind(kind);
  line.SetText(gamedata::NewsLineText(kind, text));
  std::string expected(reinterpret_cast<const char*>(log), count * kNewsRecordSize);
  expected.append(line.bytes.begin(), line.bytes.end());

  // At start-up, and with a count taken before another node added lines.
  for (const std::uint32_t counted : {count, count / 2}) {
    fuzz::WriteWholeFile(kNewsFile, log, logSize);
    gamedata::NewsLog news("", static_cast<std::uint16_t>(counted));
    news.LogNews(kind, text);
    FUZZ_CHECK(fuzz::ReadWholeFile(kNewsFile) == expected,
               "the editor's line, count " + std::to_string(counted));
    FUZZ_CHECK(news.RecordCount() == count + 1, std::to_string(news.RecordCount()));
  }

  fuzz::WriteWholeFile(kNewsFile, log, logSize);
  gamedata::LogNewsByScanning("", kind, text);
  FUZZ_CHECK(fuzz::ReadWholeFile(kNewsFile) == expected, "the tournament program's line");
  return 0;
}
