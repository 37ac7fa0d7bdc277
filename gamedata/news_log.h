#pragma once
// The game's news log "FRONTIER.TN": 82-byte records of a kind character and a text of
// at most 80 characters, and the two ways the programs append a line to it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace gamedata {

inline constexpr std::size_t kNewsRecordSize = 82;

// One line of the news log: kind at offset 0, length byte at 1, 80 text bytes from 2.
struct NewsRecord {
  std::array<std::uint8_t, kNewsRecordSize> bytes{};

  char Kind() const;
  std::string Text() const;  // the significant characters (length clamped to 80)
  void SetKind(char kind);
  void SetText(std::string_view text);  // cut to 80; bytes behind the length keep their value
};

// The stored text for a line of the given kind: "D" a rule of 72 CP437 247, "S" the
// text, "N" CP437 254 and a blank before it, "A" the nine shade characters and a blank
// before it; cut to 80 characters.
std::string NewsLineText(char kind, std::string_view text);

// The editor's news log: counts the records once at start-up and appends each new line
// at the end of the log as it stands when the line is written, never before the count,
// so that a line the game appended meanwhile is kept. Every file step is checked.
class NewsLog {
 public:
  NewsLog(std::string gamePath, std::uint16_t recordCount);
  void LogNews(char kind, std::string_view text);
  std::uint16_t RecordCount() const { return recordCount_; }

 private:
  std::string gamePath_;
  std::uint16_t recordCount_;
};

// The tournament program's way: reads records 0, 1, 2 ... until a read fails and writes
// the new line at the first number that could not be read, which is the end of the
// log's whole records; a whole record that cannot be read is a run-time error. Every
// file step is checked.
void LogNewsByScanning(const std::string& gamePath, char kind, std::string_view text);

}  // namespace gamedata
