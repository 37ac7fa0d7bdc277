#include "wardesk/toolkit/field_width.h"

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
  std::size_t start = 0;
  for (std::size_t i = 0; i <= shown.size(); ++i) {
    if (i < shown.size() && !IsConsoleControl(shown[i])) continue;
    con.Write(std::string_view(shown).substr(start, i - start));
    if (i < shown.size()) {
      screen.Put(screen.CursorColumn(), screen.CursorRow(),
                 console::Cell{static_cast<std::uint8_t>(shown[i]), screen.TextAttr()});
      con.GotoXY(con.WhereX() + 1, con.WhereY());
    }
    start = i + 1;
  }
}

}  // namespace wardesk
