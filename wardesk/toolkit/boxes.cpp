/*
 * Turns short colour codes into console colours and uses them to draw framed boxes, and keeps a
 * small busy indicator turning. Opening a box draws it and then narrows the console window to its
 * inside, so later output cannot touch the frame. Coordinates given to GotoXY count from the
 * current window's corner, and the window and colours stay changed after a call.
 */
#include "wardesk/toolkit/boxes.h"

#include <array>
#include <string>

#include "console/colours.h"

namespace wardesk {

namespace {

using namespace console;

struct ColourCode {
  std::string_view code;
  int colour;
};

constexpr std::array<ColourCode, 16> kTextCodes = {{
    {"BL", 0}, {"B", 1}, {"G", 2}, {"C", 3}, {"R", 4}, {"M", 5}, {"BR", 6}, {"GR", 7},
    {"DG", 8}, {"LB", 9}, {"LG", 10}, {"LC", 11}, {"LR", 12}, {"LM", 13}, {"Y", 14}, {"W", 15},
}};

// Backgrounds are the first eight text codes.
constexpr std::size_t kBackgroundCodes = 8;

// Searches only the first `limit` codes, so "LR" is found as a text colour but not as a
// background. Failure is -1 because 0 is black.
int FindColour(std::string_view code, std::size_t limit) {
  for (std::size_t i = 0; i < limit; ++i) {
    if (kTextCodes[i].code == code) return kTextCodes[i].colour;
  }
  return -1;
}

constexpr std::uint8_t kTopLeft = 201, kTopRight = 187, kBottomLeft = 200, kBottomRight = 188;
constexpr std::uint8_t kHorizontal = 205, kVertical = 186;

}  // namespace

void SetColourCode(UiState& ui, std::string_view code) {
  if (const int colour = FindColour(code, kTextCodes.size()); colour >= 0) ui.con.TextColor(colour);
}

void SetBackColourCode(UiState& ui, std::string_view code) {
  if (const int colour = FindColour(code, kBackgroundCodes); colour >= 0) ui.con.TextBackground(colour);
}

void DrawDoubleBox(UiState& ui, int x1, int y1, int x2, int y2, std::string_view frameCode,
                   std::string_view backCode) {
  Console& con = ui.con;
  con.Window(x1, y1, x2, y2 - 1);
  SetBackColourCode(ui, backCode);
  con.ClrScr();
  con.Window(x1, y1, x2, y2);
  SetColourCode(ui, frameCode);
  // The width must be at least 2, or the run's length below would be negative. For rows 21 to 24,
  // lastRow is 3 and the bottom line lands on screen row 23.
  const int width = x2 - x1 + 1;
  const int lastRow = y2 - y1;
  const std::string run(static_cast<std::size_t>(width - 2), static_cast<char>(kHorizontal));
  con.GotoXY(1, 1);
  con.Write(static_cast<char>(kTopLeft) + run + static_cast<char>(kTopRight));
  for (int row = 2; row < lastRow; ++row) {
    con.GotoXY(1, row);
    con.WriteChar(kVertical);
    con.GotoXY(width, row);
    con.WriteChar(kVertical);
  }
  con.GotoXY(1, lastRow);
  con.Write(static_cast<char>(kBottomLeft) + run + static_cast<char>(kBottomRight));
}

void OpenBoxWindow(UiState& ui, int x1, int y1, int x2, int y2, std::string_view frameCode,
                   std::string_view backCode) {
  DrawDoubleBox(ui, x1, y1, x2, y2, frameCode, backCode);
  // The box's bottom line is on y2 - 1, so the interior ends at y2 - 2: a box opened with 1, 1,
  // 80, 20 leaves columns 2 to 79 and rows 2 to 18.
  ui.con.Window(x1 + 1, y1 + 1, x2 - 1, y2 - 2);
  ui.con.TextColor(kWhite);
}

void PlaceSpinner(UiState& ui, int& column, int& row) {
  Console& con = ui.con;
  con.TextColor(kYellow);
  con.Write("  [");
  column = con.WhereX();
  row = con.WhereY();
  con.Write(" ]");
  con.TextColor(kCyan);
}

void TurnSpinner(UiState& ui, int column, int row, int& state) {
  static constexpr std::array<char, 4> kBars = {'-', '\\', '|', '/'};
  Console& con = ui.con;
  // A state of 0 draws nothing on the first call and moves on to 1. A state above 4 would never
  // come back into range.
  if (state >= 1 && state <= 4) {
    con.GotoXY(column, row);
    con.TextColor(kWhite);
    con.WriteChar(static_cast<std::uint8_t>(kBars[static_cast<std::size_t>(state - 1)]));
  }
  state = state == 4 ? 1 : state + 1;
  con.TextColor(kCyan);
}

}  // namespace wardesk
