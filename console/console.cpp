#include "console/console.h"

#include <optional>

namespace console {

namespace {

constexpr std::uint8_t kBell = 7, kBackspace = 8, kLineFeed = 10, kCarriageReturn = 13, kEscape = 27;

}  // namespace

Console::Console(Backend& backend, int rows) : backend_(backend), screen_(rows) {}

void Console::TakeScreen() {
  if (ownsScreen_) return;
  backend_.TakeScreen();
  ownsScreen_ = true;
}

void Console::ClrScr() {
  TakeScreen();
  screen_.ClearWindow();
}

void Console::GotoXY(int x, int y) {
  TakeScreen();
  screen_.GotoXY(x, y);
}

void Console::Window(int left, int top, int right, int bottom) {
  TakeScreen();
  screen_.SetWindow(left, top, right, bottom);
}

void Console::FullWindow() {
  TakeScreen();
  screen_.SetFullWindow();
}

void Console::TextColor(int colour) { screen_.TextColor(colour); }
void Console::TextBackground(int colour) { screen_.TextBackground(colour); }

// Stream output is mirrored into the model, so the screen is consistent when taken.
void Console::Write(std::string_view text) {
  if (!ownsScreen_) StreamOut(text);
  screen_.Write(text);
  SoundBells();
}

void Console::WriteChar(std::uint8_t ch) {
  const char byte = static_cast<char>(ch);
  Write(std::string_view(&byte, 1));
}

void Console::WriteLine(std::string_view text) {
  Write(text);
  Write("\r\n");
}

// The stream carries plain lines: LF ends a line; CR, BS and BEL have no place in it
// (the model still moves its cursor and counts the bell). Other bytes are glyphs.
void Console::StreamOut(std::string_view text) {
  std::size_t runStart = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const bool end = i == text.size();
    const auto byte = end ? std::uint8_t{0} : static_cast<std::uint8_t>(text[i]);
    const bool control = byte == kLineFeed || byte == kCarriageReturn || byte == kBackspace ||
                         byte == kBell;
    if (!end && !control) continue;
    if (i > runStart) backend_.StreamText(text.substr(runStart, i - runStart), screen_.TextAttr());
    if (!end && byte == kLineFeed) backend_.StreamLineEnd();
    runStart = i + 1;
  }
}

void Console::SoundBells() {
  for (int bells = screen_.TakeBells(); bells > 0; --bells) backend_.Beep();
}

void Console::ClrEol() { screen_.ClearToLineEnd(); }

void Console::SetCursorShape(CursorShape shape) { screen_.SetCursorShape(shape); }

bool Console::CanShowRows(int rows) { return backend_.AvailableRows() >= rows; }

void Console::SetRows(int rows) {
  TakeScreen();
  screen_.SetRows(rows > 25 && !CanShowRows(rows) ? 25 : rows);
}

// A backend that comes back from a waiting read without a key (a repaint after a resize)
// is asked again; each time the screen is shown first.
KeyEvent Console::ReadKey() {
  for (;;) {
    Flush();
    if (std::optional<KeyEvent> key = backend_.ReadKey(true)) return *key;
  }
}

InputEvent Console::ReadInput() {
  for (;;) {
    Flush();
    if (std::optional<InputEvent> event = backend_.ReadInput(true)) return *event;
  }
}

bool Console::KeyPressed() {
  Flush();
  return backend_.PeekKey(false).has_value();
}

void Console::WaitForKey() {
  for (;;) {
    Flush();
    if (backend_.PeekKey(true)) return;
  }
}

// Steps the cursor back over the last typed character and blanks it, also when the echo
// had wrapped (or scrolled) onto the next row of the window.
void Console::EraseLastTyped() {
  int x = screen_.WhereX() - 1;
  int y = screen_.WhereY();
  if (x < 1) {
    if (y == 1) return;
    x = screen_.Window().right - screen_.Window().left + 1;
    --y;
  }
  screen_.GotoXY(x, y);
  const int column = screen_.CursorColumn(), row = screen_.CursorRow();
  screen_.Put(column, row, Cell{' ', screen_.TextAttr()});
}

std::string Console::ReadLine(int maxLength) {
  std::string text;
  for (;;) {
    const KeyEvent key = ReadKey();
    if (key.extended) continue;
    if (key.code == kCarriageReturn) break;
    if (key.code == kBackspace) {
      if (!text.empty()) {
        text.pop_back();
        EraseLastTyped();
      }
    } else if (key.code == kEscape) {
      for (; !text.empty(); text.pop_back()) EraseLastTyped();
    } else if (key.code >= 32 && static_cast<int>(text.size()) < maxLength) {
      text += static_cast<char>(key.code);
      WriteChar(key.code);
    }
  }
  Write("\r\n");
  return text;
}

void Console::Delay(int milliseconds) {
  Flush();
  backend_.Delay(milliseconds);
}

void Console::Flush() {
  if (ownsScreen_) backend_.Present(screen_);
}

}  // namespace console
