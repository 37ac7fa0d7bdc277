#include "bench/ncurses_replay.h"

#include <curses.h>
#include <sys/stat.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <stdexcept>

#include "console/colours.h"
#include "console/cp437.h"

namespace bench {

namespace {

constexpr int kColumns = console::ScreenModel::kColumns;

// Colour pair 0 is ncurses' default; pairs 1-128 are the sixteen text colours on the
// eight backgrounds, in ANSI numbering.
short PairFor(std::uint8_t attr) {
  return static_cast<short>(1 + console::AnsiColour(console::Foreground(attr)) +
                            16 * console::AnsiColour(console::Background(attr)));
}

// Sets an environment variable for the life of the object, restoring the old value after.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace

NcursesReplay::NcursesReplay(int rows) : rows_(rows) {
  savedLocale_ = std::setlocale(LC_CTYPE, nullptr);
  if (!std::setlocale(LC_CTYPE, "C.UTF-8")) throw std::runtime_error("ncurses replay: no C.UTF-8 locale");
  // The output is a file, so the size comes from LINES and COLUMNS.
  output_ = std::tmpfile();
  input_ = std::fopen("/dev/null", "r");
  if (output_ && input_) {
    const std::string lines = std::to_string(rows);
    const std::string columns = std::to_string(kColumns);
    ScopedEnv linesEnv("LINES", lines.c_str());
    ScopedEnv columnsEnv("COLUMNS", columns.c_str());
    screen_ = newterm("xterm-256color", output_, input_);
  }
  if (!screen_) {
    if (output_) std::fclose(output_);
    if (input_) std::fclose(input_);
    std::setlocale(LC_CTYPE, savedLocale_.c_str());
    throw std::runtime_error("ncurses replay: cannot set up an xterm-256color terminal");
  }
  set_term(screen_);
  // As a full-screen program sets up its terminal; no look-ahead for keys while drawing.
  raw();
  noecho();
  nonl();
  typeahead(-1);
  start_color();
  for (int background = 0; background < 8; ++background)
    for (int foreground = 0; foreground < 16; ++foreground)
      init_pair(static_cast<short>(1 + foreground + 16 * background), static_cast<short>(foreground),
                static_cast<short>(background));
  // The set-up bytes go out with a first refresh and are not counted; the first frame
  // then starts from a screen ncurses must clear again.
  refresh();
  clearok(curscr, TRUE);
  counted_ = Written();
}

NcursesReplay::~NcursesReplay() {
  endwin();
  delscreen(screen_);
  std::fclose(output_);
  std::fclose(input_);
  std::setlocale(LC_CTYPE, savedLocale_.c_str());
}

std::size_t NcursesReplay::Written() const {
  std::fflush(output_);
  struct stat info {};
  fstat(fileno(output_), &info);
  return static_cast<std::size_t>(info.st_size);
}

std::size_t NcursesReplay::Draw(const console::terminal::Frame& frame) {
  for (int row = 1; row <= frame.rows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const console::Cell& cell = frame.At(column, row);
      const wchar_t glyph[] = {static_cast<wchar_t>(console::kCp437ToUnicode[cell.ch]), L'\0'};
      cchar_t drawn;
      setcchar(&drawn, glyph, console::Blinks(cell.attr) ? A_BLINK : A_NORMAL, PairFor(cell.attr), nullptr);
      // Writing the bottom-right cell reports an error for the cursor that cannot
      // advance; the cell is written all the same.
      mvadd_wch(row - 1, column - 1, &drawn);
    }
  }
  // Below a shorter frame the terminal's rows are blank in its own colours.
  if (frame.rows < rows_) {
    attr_set(A_NORMAL, 0, nullptr);
    move(frame.rows, 0);
    clrtobot();
  }
  const int visibility = frame.cursorShape == console::CursorShape::kHidden ? 0 : 1;
  if (visibility != cursorVisibility_) curs_set(visibility);
  cursorVisibility_ = visibility;
  move(frame.cursorRow - 1, frame.cursorColumn - 1);
  refresh();

  const std::size_t written = Written();
  const std::size_t bytes = written - counted_;
  counted_ = written;
  return bytes;
}

StepBytes NcursesBytes(const CapturedSession& session) {
  NcursesReplay replay(session.terminalRows);
  return CountPerStep(session, [&](const console::terminal::Frame& frame) { return replay.Draw(frame); });
}

}  // namespace bench
