#include "wardesk/toolkit/field_width.h"

#include <algorithm>

namespace wardesk {

namespace {

// The bytes that ScreenModel::WriteChar acts on instead of drawing.
bool IsConsoleControl(char ch) { return ch == '\a' || ch == '\b' || ch == '\n' || ch == '\r'; }

}  // namespace

std::string FitToWidth(std::string_view text, int width) {
  if (width < 1) return {};
  const auto room = static_cast<std::size_t>(width);
  if (text.size() <= room) return std::string(text);
  std::string shown(text.substr(0, room - 1));
  shown += static_cast<char>(kCutMark);
  return shown;
}

void WriteInField(console::Console& con, std::string_view text, int lastColumn) {
  console::ScreenModel& screen = con.Screen();
  const std::string shown = FitToWidth(text, lastColumn - screen.CursorColumn() + 1);
  std::string_view rest = shown;
  for (;;) {
    const auto plain = static_cast<std::size_t>(std::ranges::find_if(rest, IsConsoleControl) - rest.begin());
    con.Write(rest.substr(0, plain));
    if (plain == rest.size()) return;
    // The glyph goes straight into the cell under the cursor, which then moves on.
    screen.Put(screen.CursorColumn(), screen.CursorRow(),
               console::Cell{static_cast<std::uint8_t>(rest[plain]), screen.TextAttr()});
    con.GotoXY(con.WhereX() + 1, con.WhereY());
    rest.remove_prefix(plain + 1);
  }
}

}  // namespace wardesk
