#pragma once
// The backend for tests: keys come from a script, time is virtual (a delay advances a
// clock, nothing sleeps), the date is set by the test, and the screen is inspected cell
// by cell. A wait for a key after the script ran out throws ScriptExhausted.
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/backend.h"

namespace console {

class ScriptExhausted : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ScriptedBackend : public Backend {
 public:
  ScriptedBackend();

  // Appends keys in a readable notation, separated by blanks: a single character is that
  // key ("P", "7", "y"); "Enter", "Esc", "Tab", "Space", "Bksp", "F1".."F12", "Up",
  // "Down", "Left", "Right", "Home", "End", "PgUp", "PgDn", "Ins", "Del", "Shift-Tab",
  // "Alt-X", "Ctrl-C"; a quoted run "\"abc\"" types its characters one by one, blanks
  // included. Names ignore letter case; single characters and quoted runs do not.
  // Characters may be written in UTF-8 (typed as their CP437 codes) or as raw CP437
  // bytes. An unknown token throws std::invalid_argument naming it; nothing is added
  // then. A double quote itself is typed with AddKey.
  void AddKeys(std::string_view script);
  static std::vector<KeyEvent> ParseKeys(std::string_view script);
  void AddKey(KeyEvent key);
  // Appends a mouse report, as the terminal backend decodes one. ReadKey and PeekKey pass
  // over it (and drop it), as the terminal backend does; ReadInput returns it.
  void AddMouse(MouseEvent mouse);
  // Keys and mouse reports not yet read.
  std::size_t KeysLeft() const { return keys_.size(); }
  bool MouseReporting() const { return mouse_; }

  void SetDate(DosDate date) { date_ = date; }
  void SetAvailableRows(int rows) { rows_ = rows; }
  std::int64_t ElapsedMilliseconds() const { return elapsedMs_; }

  // The clock starts at this time of day; delays advance it (the date stays).
  static constexpr DosTime kStartTime{10, 0, 0, 0};

  // The last presented screen (what a user would see).
  const ScreenModel& Shown() const { return shown_; }
  // Text of `length` cells from (column, row) of the shown screen, CP437 bytes; it stops
  // at the end of the row.
  std::string TextAt(int column, int row, int length) const;
  std::uint8_t AttrAt(int column, int row) const;
  std::string RowText(int row) const;  // the whole row, trailing blanks removed

  // What went to the stream before the screen was taken, lines ended by '\n'.
  const std::string& StreamOutput() const { return stream_; }
  bool ScreenTaken() const { return screenTaken_; }
  int Bells() const { return bells_; }

  // Backend
  void StreamText(std::string_view text, std::uint8_t attr) override;
  void StreamLineEnd() override;
  void TakeScreen() override;
  void Present(const ScreenModel& screen) override;
  std::optional<KeyEvent> ReadKey(bool wait) override;
  std::optional<KeyEvent> PeekKey(bool wait) override;
  void SetMouseReporting(bool on) override { mouse_ = on; }
  std::optional<InputEvent> ReadInput(bool wait) override;
  void Delay(int milliseconds) override;
  DosDate Today() override { return date_; }
  DosTime Now() override;
  int AvailableRows() override { return rows_; }
  void Beep() override { ++bells_; }

 private:
  std::deque<InputEvent> keys_;
  bool mouse_ = false;
  DosDate date_{2026, 12, 17};
  int rows_ = 50;
  std::int64_t elapsedMs_ = 0;
  ScreenModel shown_;
  std::string stream_;
  bool screenTaken_ = false;
  int bells_ = 0;
};

}  // namespace console
