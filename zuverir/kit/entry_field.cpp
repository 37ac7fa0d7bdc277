/*
 * Places and draws a framed field, then edits a local copy of the text key by key until it is
 * accepted or given up. PlaceField fixes the columns once; after that each round redraws the
 * field, reads one code and changes the text and cursor together. The cursor stays between 0 and
 * the text's length, which the insert and erase positions rely on.
 */
#include "zuverir/kit/entry_field.h"

#include <algorithm>

#include "fileio/dos_name_match.h"
#include "zuverir/kit/kit_draw.h"

namespace zuverir::kit {

namespace {

// Where the parts of the field land on the screen.
struct FieldPlace {
  int frameLeft, frameRight, fieldColumn;
};

// With column 19, a prompt of 42 cells and width 20, the right edge would be 81, so start moves
// from 19 to 18: the frame runs from 17 to 80 and the field from 60 to 79. Start never goes below
// 2, which leaves column 1 for the frame.
FieldPlace PlaceField(const EntryField& field) {
  const bool promptInFrame = !field.prompt.empty() && field.prompt.front() == '^';
  const int promptCells = promptInFrame ? 0 : static_cast<int>(field.prompt.size());
  int start = field.column;
  const int right = start + promptCells + field.width;  // the frame's right edge
  if (right > console::ScreenModel::kColumns) start -= right - console::ScreenModel::kColumns;
  start = std::max(start, 2);
  return {start - 1, start + promptCells + field.width, start + promptCells};
}

void DrawField(console::Console& con, const EntryField& field, const FieldPlace& place,
               const std::string& text, int cursor) {
  // The text scrolls so that the cursor stays inside the field.
  const int offset = std::max(0, cursor - (field.width - 1));
  // Cells past the end of the text are written as blanks, which wipes characters left over after
  // an erase. With width 20 and the cursor at 25 the offset is 6, and the cursor stands in the
  // last cell.
  for (int cell = 0; cell < field.width; ++cell) {
    const std::size_t at = static_cast<std::size_t>(offset + cell);
    const std::uint8_t ch = at < text.size() ? static_cast<std::uint8_t>(text[at]) : ' ';
    WriteCharAt(con, place.fieldColumn + cell, field.row, ch, field.fieldAttr);
  }
  con.GotoXY(place.fieldColumn + cursor - offset, field.row);
}

}  // namespace

std::string RunEntryField(console::Console& con, KeyReader& keys, const EntryField& field) {
  const FieldPlace place = PlaceField(field);
  DrawBox(con, place.frameLeft, field.row - 1, place.frameRight, field.row + 1, field.frameAttr,
          BoxLines::kSingle);
  if (!field.prompt.empty() && field.prompt.front() == '^') {
    WriteAt(con, place.frameLeft + 2, field.row - 1, field.prompt.substr(1), field.frameAttr);
  } else {
    WriteAt(con, place.frameLeft + 1, field.row, field.prompt, field.frameAttr);
  }

  std::string text = field.startEmpty ? std::string() : field.upperCase ? fileio::UpperAscii(field.value) : field.value;
  if (static_cast<int>(text.size()) > field.maxLength) text.resize(static_cast<std::size_t>(field.maxLength));
  int cursor = static_cast<int>(text.size());
  con.SetCursorShape(console::CursorShape::kUnderline);
  for (;;) {
    DrawField(con, field, place, text, cursor);
    const int code = keys.Read(con);
    if (code == key::kEnter || code == key::kMouseLeft) break;
    if (code == key::kEsc || code == key::kMouseRight) {
      // Gives back the caller's value as it came, neither upper-cased nor cut to maxLength.
      text = field.value;
      break;
    }
    const auto at = static_cast<std::size_t>(cursor);
    // IsTypedCharacter must come first: extended and mouse codes lie above 255 and would turn into
    // other characters when cast to char. Refused characters are checked only here, so a
    // pre-filled value may still hold one.
    if (IsTypedCharacter(code) && static_cast<int>(text.size()) < field.maxLength &&
        field.refused.find(static_cast<char>(code)) == std::string::npos) {
      const char typed = static_cast<char>(code);
      text.insert(at, 1, field.upperCase ? fileio::UpperAscii(typed) : typed);
      ++cursor;
    } else if (code == key::kBackspace && cursor > 0) {
      text.erase(at - 1, 1);
      --cursor;
    } else if (code == key::kDel && at < text.size()) {
      text.erase(at, 1);
    } else if (code == key::kLeft && cursor > 0) {
      --cursor;
    } else if (code == key::kRight && at < text.size()) {
      ++cursor;
    } else if (code == key::kHome) {
      cursor = 0;
    } else if (code == key::kEnd) {
      cursor = static_cast<int>(text.size());
    } else if (code == key::kCtrlU) {
      text.erase(0, at);
      cursor = 0;
    }
  }
  con.SetCursorShape(console::CursorShape::kHidden);
  return text;
}

}  // namespace zuverir::kit
