#include "gamedata/news_log.h"

#include <algorithm>
#include <span>
#include <utility>

#include "fileio/record_file.h"
#include "fileio/run_time_error.h"

namespace gamedata {

namespace {

constexpr std::size_t kKindOffset = 0;
constexpr std::size_t kLengthOffset = 1;
constexpr std::size_t kTextOffset = 2;
constexpr std::size_t kTextCapacity = 80;
constexpr std::size_t kRuleLength = 72;

constexpr char kRuleChar = static_cast<char>(247);    // CP437 247, a wavy rule
constexpr char kNewsMarker = static_cast<char>(254);  // CP437 254, a small square
// CP437 178, 177, 176: the shade characters that open a tournament line.
constexpr std::string_view kShades = "\xB2\xB2\xB2\xB1\xB1\xB1\xB0\xB0\xB0";

const char* const kNewsFileName = "FRONTIER.TN";

NewsRecord BuildRecord(char kind, std::string_view text) {
  NewsRecord record;
  record.SetKind(kind);
  record.SetText(NewsLineText(kind, text));
  return record;
}

}  // namespace

char NewsRecord::Kind() const { return static_cast<char>(bytes[kKindOffset]); }

std::string NewsRecord::Text() const {
  const std::size_t length = std::min<std::size_t>(bytes[kLengthOffset], kTextCapacity);
  const auto first = bytes.begin() + kTextOffset;
  return std::string(first, first + static_cast<std::ptrdiff_t>(length));
}

void NewsRecord::SetKind(char kind) { bytes[kKindOffset] = static_cast<std::uint8_t>(kind); }

void NewsRecord::SetText(std::string_view text) {
  const std::size_t length = std::min(text.size(), kTextCapacity);
  bytes[kLengthOffset] = static_cast<std::uint8_t>(length);
  std::copy_n(text.begin(), length, bytes.begin() + kTextOffset);
}

std::string NewsLineText(char kind, std::string_view text) {
  std::string stored;
  switch (kind) {
    case 'D':
      stored.assign(kRuleLength, kRuleChar);
      break;
    case 'N':
      stored = std::string{kNewsMarker, ' '}.append(text);
      break;
    case 'A':
      stored = std::string(kShades).append(" ").append(text);
      break;
    default:  // "S" and the game's own kinds: the text as it is
      stored = text;
      break;
  }
  if (stored.size() > kTextCapacity) stored.resize(kTextCapacity);
  return stored;
}

NewsLog::NewsLog(std::string gamePath, std::uint16_t recordCount)
    : gamePath_(std::move(gamePath)), recordCount_(recordCount) {}

void NewsLog::LogNews(char kind, std::string_view text) {
  const NewsRecord record = BuildRecord(kind, text);
  auto file = fileio::RecordFile::Open(gamePath_ + kNewsFileName, kNewsRecordSize);
  // The game on another node may have appended lines since the count was taken; the new
  // line goes behind them, and never before the count.
  const std::uint32_t number = file.WriteAtEnd(recordCount_, record.bytes);
  file.Close();
  recordCount_ = static_cast<std::uint16_t>(number + 1);
}

void LogNewsByScanning(const std::string& gamePath, char kind, std::string_view text) {
  const NewsRecord record = BuildRecord(kind, text);
  auto file = fileio::RecordFile::Open(gamePath + kNewsFileName, kNewsRecordSize);
  std::array<std::uint8_t, kNewsRecordSize> scratch{};
  std::uint32_t number = 0;
  int failed = 0;
  while ((failed = file.TryRead(number, scratch)) == 0) ++number;
  // The scan ends where no whole record is left; a record that is there but cannot be
  // read is a failed read, never a place to write the line over.
  if (number < file.Count()) {
    throw fileio::RunTimeError(failed, "reading record " + std::to_string(number) + " of " + file.HostPath());
  }
  file.Write(number, record.bytes);
  file.Close();
}

}  // namespace gamedata
