#include "wardesk/toolkit/panels.h"

#include <array>
#include <optional>
#include <string>

#include "console/colours.h"
#include "wardesk/toolkit/field_width.h"
#include "wardesk/toolkit/mouse_input.h"
#include "wardesk/toolkit/text_routines.h"

namespace wardesk {

namespace {

using namespace console;

// CP437 line-drawing characters of the frames.
constexpr std::uint8_t kSingleDownDoubleRight = 213;  // top-left corner
constexpr std::uint8_t kSingleDownDoubleLeft = 184;   // top-right corner
constexpr std::uint8_t kSingleUpDoubleRight = 212;    // bottom-left corner
constexpr std::uint8_t kSingleUpDoubleLeft = 190;     // bottom-right corner
constexpr std::uint8_t kDoubleHorizontal = 205;
constexpr std::uint8_t kSingleVertical = 179;
constexpr std::uint8_t kDoubleDownSingle = 209;  // header joint, top
constexpr std::uint8_t kDoubleUpSingle = 207;    // header joint, bottom
constexpr std::uint8_t kMiddleDot = 250;

std::string Run(std::uint8_t ch, int count) { return std::string(static_cast<std::size_t>(count), static_cast<char>(ch)); }

std::string FrameLine(std::uint8_t left, int inner, std::uint8_t right) {
  return static_cast<char>(left) + Run(kDoubleHorizontal, inner) + static_cast<char>(right);
}

void DrawPanel(UiState& ui, int column, int inner, int rows) {
  Console& con = ui.con;
  con.TextBackground(kBlack);
  con.TextColor(ui.frameColour);
  con.GotoXY(column, 4);
  con.Write(FrameLine(kSingleDownDoubleRight, inner, kSingleDownDoubleLeft));
  const std::string side = static_cast<char>(kSingleVertical) + Run(' ', inner) + static_cast<char>(kSingleVertical);
  for (int row = 5; row <= rows + 4; ++row) {
    con.GotoXY(column, row);
    con.Write(side);
  }
  con.GotoXY(column, rows + 5);
  con.Write(FrameLine(kSingleUpDoubleRight, inner, kSingleUpDoubleLeft));
}

void DotPanel(UiState& ui, int column, int inner, int rows) {
  if (rows == 0) rows = ui.tallScreen ? 41 : 17;
  ForgetClickTargets(ui, column, column + inner - 1);
  Console& con = ui.con;
  con.TextColor(kDarkGrey);
  const std::string dots = Run(kMiddleDot, inner);
  for (int row = 5; row <= rows + 4; ++row) {
    con.GotoXY(column, row);
    con.Write(dots);
  }
}

constexpr int kTitleWidth = 25;

// Editor header titles by kind, each exactly 25 characters.
std::string_view HeaderTitle(int kind) {
  switch (kind) {
    case 1: return "       Base Editor       ";
    case 2: return "  Wasteland Info Editor  ";
    case 3: return "     Monsters Editor     ";
    case 5: return "      Player Editor      ";
    case 6: return "   Terrain/Maps Editor   ";
    default: return {};
  }
}

}  // namespace

void DrawTitleBox(UiState& ui) {
  Console& con = ui.con;
  const int column = con.WhereX();
  const int row = con.WhereY();
  con.TextBackground(kBlack);
  con.TextColor(ui.frameHighColour);
  con.GotoXY(column, row);
  con.Write(FrameLine(kSingleDownDoubleRight, kTitleWidth, kSingleDownDoubleLeft));
  con.GotoXY(column, row + 1);
  con.WriteChar(kSingleVertical);
  con.TextColor(kWhite);
  std::string title = "  WARDESK version 1.00  ";
  title.resize(kTitleWidth, ' ');
  con.Write(title);
  con.TextColor(ui.frameHighColour);
  con.WriteChar(kSingleVertical);
  con.GotoXY(column, row + 2);
  con.Write(FrameLine(kSingleUpDoubleRight, kTitleWidth, kSingleUpDoubleLeft));
}

void DrawEditorHeader(UiState& ui, int kind) {
  Console& con = ui.con;
  con.TextBackground(kBlack);
  con.TextColor(ui.frameHighColour);
  con.GotoXY(29, 1);
  con.Write(FrameLine(kSingleDownDoubleRight, kTitleWidth, kSingleDownDoubleLeft));
  con.GotoXY(29, 2);
  con.WriteChar(kSingleVertical);
  con.Write(Run(' ', 23));
  con.WriteChar(kSingleVertical);
  con.GotoXY(29, 3);
  con.Write(FrameLine(kSingleUpDoubleRight, kTitleWidth, kSingleUpDoubleLeft));

  con.GotoXY(49, 1);
  con.Write(FrameLine(kDoubleDownSingle, kTitleWidth, kSingleDownDoubleLeft));
  con.GotoXY(49, 2);
  con.Write(" ");
  const std::string_view title = HeaderTitle(kind);
  if (!title.empty()) {
    con.TextColor(kWhite);
    con.Write(title);
    con.TextColor(ui.frameHighColour);
    con.WriteChar(kSingleVertical);
  }
  con.GotoXY(49, 3);
  con.Write(FrameLine(kDoubleUpSingle, kTitleWidth, kSingleUpDoubleLeft));
}

void ClearHeaderArea(UiState& ui) {
  Console& con = ui.con;
  con.Window(29, 1, 79, 3);
  con.ClrScr();
  con.FullWindow();
}

void DrawMenuPanel(UiState& ui, int rows) { DrawPanel(ui, 1, 25, rows); }
void DrawDataPanel(UiState& ui, int rows) { DrawPanel(ui, 29, 45, rows); }
void DotMenuPanel(UiState& ui, int rows) { DotPanel(ui, 2, 25, rows); }
void DotDataPanel(UiState& ui, int rows) { DotPanel(ui, 30, 45, rows); }

void WriteKeyLabel(UiState& ui, std::string_view label) {
  Console& con = ui.con;
  if (!label.empty()) {
    const std::optional<std::uint8_t> code = CodeOfKeyText(label.substr(0, 1));
    const int column = con.WhereX();
    AddClickTarget(ui, con.WhereY(), column, column + static_cast<int>(label.size()) + 1, *code);
  }
  con.TextColor(kYellow);
  con.Write("[");
  con.TextColor(kWhite);
  con.Write(label.substr(0, 1));
  con.TextColor(kYellow);
  con.Write("]");
  if (label.size() > 1) con.Write(label.substr(1));
}

void DrawEditorScreen(UiState& ui, int rows) {
  SetCursorVisible(ui, false);
  ui.con.ClrScr();
  ui.con.GotoXY(1, 1);
  DrawTitleBox(ui);
  DrawMenuPanel(ui, rows);
  DrawDataPanel(ui, rows);
}

void WriteRosterNumber(UiState& ui, int column, int row, int number) {
  Console& con = ui.con;
  const std::string digits = std::to_string(number);
  con.GotoXY(column, row);
  con.TextColor(kYellow);
  con.Write("[");
  con.TextColor(kWhite);
  con.Write(std::string(digits.size() < 2 ? 2 - digits.size() : 0, ' ') + digits);
  con.TextColor(kYellow);
  con.Write("]");
}

void WriteMenuItem(UiState& ui, int column, int row, int gap, std::string_view key,
                   std::string_view label) {
  Console& con = ui.con;
  key = key.substr(0, 20);
  con.GotoXY(column, row);
  con.TextColor(kYellow);
  con.Write("[");
  con.TextColor(kWhite);
  con.Write(key);
  con.TextColor(kYellow);
  con.Write("]");
  con.GotoXY(column + static_cast<int>(key.size()) + gap + 2, row);
  con.TextColor(kLightGreen);
  con.Write(label.substr(0, 20));
  if (const std::optional<std::uint8_t> code = CodeOfKeyText(key)) {
    AddClickTarget(ui, row, column, con.WhereX() - 1, *code);
  }
}

void ShowNumberField(UiState& ui, int column, int row, std::string_view caption, std::int32_t value) {
  ShowTextField(ui, column, row, caption, NumberText(value));
}

void ShowTextField(UiState& ui, int column, int row, std::string_view caption, std::string_view text) {
  Console& con = ui.con;
  con.GotoXY(column, row);
  con.TextColor(kLightGreen);
  con.Write(caption.substr(0, 20));
  con.TextColor(kWhite);
  // Every field of a data panel has its own row: its value may run to the frame.
  WriteInField(con, text.substr(0, 80), kDataPanelLastColumn);
}

void ShowCompass(UiState& ui, int x, int y, int level) {
  Console& con = ui.con;
  con.GotoXY(32, 2);
  con.TextColor(kLightGreen);
  con.Write("Compass (");
  con.TextColor(kYellow);
  con.Write(NumberText(x) + "," + NumberText(y) + "," + NumberText(level));
  con.TextColor(kLightGreen);
  con.Write(")    ");
}

void ClearPromptRows(UiState& ui) {
  Console& con = ui.con;
  const std::string blanks = Run(' ', 80);
  for (int row : {23, 24}) {
    con.GotoXY(1, row);
    con.Write(blanks);
  }
}

void SetCursorVisible(UiState& ui, bool on) {
  ui.con.SetCursorShape(on ? CursorShape::kUnderline : CursorShape::kHidden);
}

void PickFrameColour(UiState& ui) {
  int colour = 6;
  while (colour == 6) colour = RandomPick(ui, 7);
  ui.frameColour = static_cast<std::uint8_t>(colour);
  ui.frameHighColour = static_cast<std::uint8_t>(colour + 8);
}

}  // namespace wardesk
