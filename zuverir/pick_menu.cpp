/*
 * Draws a menu from its record in the context and runs the highlight until an item is chosen or
 * the menu is left. PickMenu checks the record's size, draws the frame only on a first entry,
 * redraws the items, and then loops over keys and clicks. The drawing helpers and ItemAt share the
 * same row and column arithmetic, so a change to the layout must be made in all of them together.
 */
#include "zuverir/pick_menu.h"

#include <algorithm>

#include "zuverir/help_texts.h"
#include "zuverir/kit/kit_draw.h"

namespace zuverir {

namespace {

constexpr std::uint8_t kCutMark = 26;  // the arrow that ends a value cut short
constexpr std::uint8_t kPointer = 175;

// The limits keep the right edge at column 79 or less and the bottom edge at row 23 or less; the
// item count limits keep every item inside the label and value arrays.
bool Fits(const MenuRecord& m) {
  return m.left + m.width + m.valueWidth <= 80 && m.itemCount + m.top <= 20 && m.itemCount >= 1 &&
         m.itemCount <= kMaxMenuItems;
}

int Right(const MenuRecord& m) { return m.left + m.width + m.valueWidth - 1; }
// The title stands at top + 1 and the dividing line at top + 2, so with top 8 item 1 is on row 11.
int ItemRow(const MenuRecord& m, int item) { return m.top + 2 + item; }

void DrawFrame(console::Console& con, const MenuRecord& m) {
  const std::uint8_t attr = kit::Attr(m.text, m.background);
  const int right = Right(m);
  const int bottom = m.top + m.itemCount + 3;
  kit::DrawBox(con, m.left, m.top, right, bottom, attr);
  kit::DrawShadow(con, m.left, m.top, right, bottom);
  kit::WriteCentred(con, m.left + 1, right - 1, m.top + 1, m.title, attr);
  kit::WriteCharAt(con, m.left, m.top + 2, 199, attr);
  for (int column = m.left + 1; column < right; ++column) kit::WriteCharAt(con, column, m.top + 2, 196, attr);
  kit::WriteCharAt(con, right, m.top + 2, 182, attr);
}

void DrawItem(console::Console& con, const MenuRecord& m, int item) {
  const std::uint8_t attr = kit::Attr(m.text, m.background);
  const int row = ItemRow(m, item);
  const std::string& label = m.labels[static_cast<std::size_t>(item - 1)];
  // Three blanks put the label at left + 4, the same column where DrawLabelLine writes it, so the
  // text does not shift when the highlight comes or goes.
  kit::WriteAt(con, m.left + 1, row, "   " + label, attr);
  if (m.valueWidth == 0) return;
  // The value stands in the value area that begins at the last column of the item part.
  const int valueColumn = m.left + m.width - 1;
  for (int column = m.left + 4 + static_cast<int>(label.size()); column < valueColumn; ++column) {
    kit::WriteCharAt(con, column, row, ' ', attr);
  }
  std::string shown = "\xAE\xAF ";  // CP437 174, 175 and a blank
  shown += ShownValue(m.values[static_cast<std::size_t>(item - 1)], m.valueWidth);
  // Blanks behind the value cover a longer value shown before.
  shown.resize(static_cast<std::size_t>(std::max(1, m.valueWidth - 3) + 3), ' ');
  // For a value width of 35 the text is 3 + 32 cells, which ends one column before the right edge.
  kit::WriteAt(con, valueColumn, row, shown, attr);
}

// The item's label line in the highlight colours with the pointer, or in the normal
// colours without it.
void DrawLabelLine(console::Console& con, const MenuRecord& m, int item, bool highlighted) {
  std::string line(highlighted ? 1 : 0, static_cast<char>(kPointer));
  line += highlighted ? " " : "  ";
  line += m.labels[static_cast<std::size_t>(item - 1)];
  // For a width of 8 or more the line ends two columns before the value area, so moving the
  // highlight leaves the value untouched.
  line.resize(static_cast<std::size_t>(std::max(2, m.width - 6) + 2), ' ');
  const std::uint8_t attr =
      highlighted ? kit::Attr(m.highlightText, m.highlightBackground) : kit::Attr(m.text, m.background);
  kit::WriteAt(con, m.left + 2, ItemRow(m, item), line, attr);
}

// The item whose row inside the frame holds the place, or 0.
int ItemAt(const MenuRecord& m, kit::ClickPlace place) {
  if (place.column <= m.left || place.column >= Right(m)) return 0;
  // Inverse of ItemRow: with top 8, row 11 gives 1, while the title and dividing rows give less
  // than 1 and count as no item.
  const int item = place.row - (m.top + 2);
  return item >= 1 && item <= m.itemCount ? item : 0;
}

}  // namespace

std::string ShownValue(const std::string& value, int valueWidth) {
  // A width of 35 leaves room for 32 characters, so a 40-character value shows 31 and the mark.
  // The minimum of 1 means there is a last character to replace.
  const auto room = static_cast<std::size_t>(std::max(1, valueWidth - 3));
  if (value.size() <= room) return value;
  std::string shown = value.substr(0, room);
  shown.back() = static_cast<char>(kCutMark);
  return shown;
}

int PickMenu(ZuverirContext& ctx, int menu, int choice) {
  const MenuRecord& m = ctx.menus[static_cast<std::size_t>(menu)];
  if (!Fits(m)) return kMenuDoesNotFit;
  console::Console& con = ctx.con;
  if (choice == 0) {
    DrawFrame(con, m);
    choice = 1;
  }
  // Items are redrawn on every entry, even when the frame is kept, so values changed since the
  // last call appear.
  for (int item = 1; item <= m.itemCount; ++item) DrawItem(con, m, item);
  int current = std::clamp(choice, 1, m.itemCount);
  for (;;) {
    DrawLabelLine(con, m, current, true);
    const int code = ctx.keys.Read(con);
    int next = current;
    if (code == kit::key::kUp || code == kit::key::kMouseUp) {
      // Up from the first item wraps to the last, as Down from the last wraps to the first.
      next = current == 1 ? m.itemCount : current - 1;
    } else if (code == kit::key::kDown || code == kit::key::kMouseDown) {
      next = current == m.itemCount ? 1 : current + 1;
    } else if (code == kit::key::kF1) {
      ShowHelp(ctx, menu, current);
    } else if (code == kit::key::kMouseLeft && ItemAt(m, ctx.keys.LastClick()) != 0) {
      // A click on an item chooses that item; a click elsewhere is Enter.
      DrawLabelLine(con, m, current, false);
      current = ItemAt(m, ctx.keys.LastClick());
      DrawLabelLine(con, m, current, true);
      return current;
    } else if (code == kit::key::kEnter || code == kit::key::kMouseLeft) {
      // A left click gets here only when ItemAt found no item; the branch above must stay first.
      return current;
    } else if (code == kit::key::kEsc || code == kit::key::kMouseRight) {
      // Items count from 1, so 0 cannot be mistaken for a choice.
      return 0;
    }
    if (next != current) {
      // Only the old line is reset here; the top of the loop highlights the new one.
      DrawLabelLine(con, m, current, false);
      current = next;
    }
  }
}

}  // namespace zuverir
