#include "wardesk/toolkit/keys_help.h"

#include <string>

#include "console/colours.h"
#include "wardesk/toolkit/field_width.h"

namespace wardesk {

namespace {

constexpr int kKeysColumn = 3;
constexpr int kMeaningColumn = 11;

}  // namespace

void DrawKeysHelp(UiState& ui, int firstRow, std::initializer_list<KeyHelpLine> lines) {
  console::Console& con = ui.con;
  con.GotoXY(kKeysColumn, firstRow);
  con.TextColor(console::kLightGreen);
  con.Write("Keys:");
  int row = firstRow + 1;
  for (const KeyHelpLine& line : lines) {
    con.GotoXY(kKeysColumn, row);
    con.TextColor(console::kWhite);
    con.Write(line.keys.substr(0, kMeaningColumn - kKeysColumn - 1));
    con.GotoXY(kMeaningColumn, row);
    con.TextColor(console::kGreen);
    con.Write(line.meaning.substr(0, static_cast<std::size_t>(kMenuPanelLastColumn - kMeaningColumn + 1)));
    ++row;
  }
}

}  // namespace wardesk
