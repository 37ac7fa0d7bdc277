#include "wardesk/mapedit/map_output.h"

#include "console/colours.h"
#include "fileio/file_ops.h"
#include "fileio/run_time_error.h"
#include "fileio/text_file.h"
#include "maps/map_listing.h"
#include "maps/terrain.h"
#include "wardesk/mapedit/map_menu.h"
#include "wardesk/mapedit/map_window.h"
#include "wardesk/toolkit/boxes.h"
#include "wardesk/toolkit/command_key.h"
#include "wardesk/toolkit/panels.h"

namespace wardesk {

namespace {

constexpr int kFullViewRows = 50;
constexpr int kFullViewTop = 10;

void DrawEditorScreen(MapSession& session) {
  UiState& ui = session.ui;
  console::Console& con = ui.con;
  con.TextBackground(console::kBlack);
  SetCursorVisible(ui, false);
  con.ClrScr();
  con.GotoXY(1, 1);
  DrawTitleBox(ui);
  DrawMenuPanel(ui, kMapPanelRows);
  ClearPromptRows(ui);
  DrawDataPanel(ui, kMapPanelRows);
  DrawEditorHeader(ui, static_cast<int>(EditorKind::kTerrain));
  DrawMapMenu(session);
  DrawMapWindow(session, {1, 1});
}

// Writes the listing; 0 or the run-time error number of the failed step.
int WriteListingFile(MapSession& session, const std::string& outputName, int column, int row) {
  fileio::TextWriter out;
  if (int error = fileio::TextWriter::TryCreate(outputName, out)) return error;
  int state = 1;
  try {
    maps::WriteMapListing(out, session.mapName, maps::NameRule::kWholeName, maps::kFormFeed,
                          session.ctx.GamePath(), [&] { TurnSpinner(session.ui, column, row, state); });
  } catch (const fileio::RunTimeError& error) {
    return error.Number();
  }
  return out.TryClose();
}

}  // namespace

void ShowFullMap(MapSession& session) {
  UiState& ui = session.ui;
  console::Console& con = ui.con;
  if (!session.Loaded()) {
    ShowNotice(ui, "No map is currently loaded.", kMapPromptRow);
    return;
  }
  const int oldRows = con.Screen().Rows();
  if (con.CanShowRows(kFullViewRows)) con.SetRows(kFullViewRows);
  con.ClrScr();
  // A display that cannot show 50 rows shows as many map rows as it has.
  const int rows = con.Screen().Rows();
  const int top = rows >= kFullViewTop + maps::kMapRows - 1 ? kFullViewTop : 1;
  for (int y = 1; y <= maps::kMapRows && top + y - 1 <= rows; ++y) {
    con.GotoXY(1, top + y - 1);
    for (int x = 1; x <= maps::kMapColumns; ++x) {
      const std::uint8_t code = session.grid.At(x, y);
      const bool known = maps::FindTerrain(code) != nullptr;
      con.TextColor(known ? maps::TerrainColour(code) : maps::kUnknownTerrainColour + console::kBlink);
      con.Write(maps::GlyphText(session.glyphs.At(x, y)));
    }
  }
  con.ReadKey();
  if (con.Screen().Rows() != oldRows) con.SetRows(oldRows);
  DrawEditorScreen(session);
}

std::string HardcopyName(std::string_view mapName) {
  const std::size_t dot = mapName.rfind('.');
  std::string name(mapName.substr(0, dot));
  return name + ".TXT";
}

void WriteMapHardcopy(MapSession& session) {
  UiState& ui = session.ui;
  console::Console& con = ui.con;
  if (!session.Loaded()) {
    ShowNotice(ui, "No map is currently loaded.", kMapPromptRow);
    return;
  }
  // The listing reads every level from the disk, which a new map has not reached yet.
  if (!fileio::FileExists(session.MapPath())) {
    ShowNotice(ui, "This map must be saved before a hardcopy can be made", kMapPromptRow);
    return;
  }
  const std::string outputName = HardcopyName(session.mapName);
  session.ctx.LogNews('N', "Generating hardcopy of Map [" + outputName + "]");
  con.GotoXY(3, 16);
  con.TextColor(console::kWhite);
  con.Write("[-] ");
  WriteInField(con, outputName, kNameBeforeSpinnerLastColumn);
  int column = 0, row = 0;
  PlaceSpinner(ui, column, row);
  if (int error = WriteListingFile(session, outputName, column, row)) {
    ShowNotice(ui, outputName + " could not be written (error " + std::to_string(error) + ")!", kMapPromptRow);
  } else {
    con.GotoXY(3, 18);
    con.TextColor(console::kWhite);
    con.Write("File saved!");
    con.TextColor(console::kWhite + console::kBlink);
    con.Write(" \xAE\xD9");
    con.WaitForKey();
  }
  DrawMapMenu(session);
}

}  // namespace wardesk
