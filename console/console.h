#pragma once
// The console that programs draw on: the classic text-screen and keyboard calls over a
// screen model and a backend. Output goes to the backend as a plain stream of lines until
// the program first takes the whole screen (clearing it, moving the cursor or setting a
// window); from then on the model is shown whole and only changed cells are sent.
#include <cstdint>
#include <string>
#include <string_view>

#include "console/backend.h"
#include "console/screen_model.h"

namespace console {

class Console {
 public:
  explicit Console(Backend& backend, int rows = 25);

  ScreenModel& Screen() { return screen_; }
  const ScreenModel& Screen() const { return screen_; }
  Backend& GetBackend() { return backend_; }
  bool OwnsScreen() const { return ownsScreen_; }

  // Screen-taking calls.
  void ClrScr();
  void GotoXY(int x, int y);
  void Window(int left, int top, int right, int bottom);
  void FullWindow();

  // Calls that work in both stream and screen mode.
  void TextColor(int colour);
  void TextBackground(int colour);
  void Write(std::string_view text);
  void WriteChar(std::uint8_t ch);
  void WriteLine(std::string_view text = {});
  void ClrEol();
  int WhereX() const { return screen_.WhereX(); }
  int WhereY() const { return screen_.WhereY(); }
  void SetCursorShape(CursorShape shape);

  // 25 or 50 rows; SetRows(50) only when CanShowRows(50). A display that cannot show 50
  // rows stays at 25, as a display without the 50-line mode did (still cleared and reset).
  bool CanShowRows(int rows);
  void SetRows(int rows);

  // Keyboard; each read, check or wait first shows the screen.
  KeyEvent ReadKey();
  bool KeyPressed();   // does not wait, does not consume
  void WaitForKey();   // waits until a key is there; does not consume it
  // Mouse reports for a program that takes them (off at first), and the next key or mouse
  // report, waiting for one. ReadKey and the other key calls pass over mouse reports.
  void SetMouseReporting(bool on) { backend_.SetMouseReporting(on); }
  InputEvent ReadInput();

  // Reads one line of at most maxLength characters at the cursor with echo and the usual
  // line editing (Backspace erases, Enter ends); further characters are not taken.
  // Typed characters 32..255 are echoed in the current colour; Backspace erases the last
  // one, Esc all of them; extended keys and other control codes are ignored; Enter ends
  // the line with CR LF. Returns the CP437 text.
  std::string ReadLine(int maxLength);

  void Delay(int milliseconds);
  DosDate Today() { return backend_.Today(); }
  DosTime Now() { return backend_.Now(); }

  // Shows the screen now (waits and delays do this themselves). Nothing to show while
  // the output is still a stream.
  void Flush();

 private:
  void TakeScreen();
  void StreamOut(std::string_view text);
  void SoundBells();
  void EraseLastTyped();
  Backend& backend_;
  ScreenModel screen_;
  bool ownsScreen_ = false;
};

}  // namespace console
