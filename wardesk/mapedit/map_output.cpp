#include "wardesk/mapedit/map_output.h"

#include <algorithm>
#include <optional>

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
#include "wardesk/toolkit/key_codes.h"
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

// Map row y, its 25 glyphs in their terrain colours, from column 1 of `screenRow`.
void WriteMapRow(MapSession& session, int y, int screenRow) {
  console::Console& con = session.ui.con;
  con.GotoXY(1, screenRow);
  for (int x = 1; x <= maps::kMapColumns; ++x) {
    const std::uint8_t code = session.grid.At(x, y);
    const bool known = maps::FindTerrain(code) != nullptr;
    con.TextColor(known ? maps::TerrainColour(code) : maps::kUnknownTerrainColour + console::kBlink);
    con.Write(maps::GlyphText(session.glyphs.At(x, y)));
  }
}

// The view on a display without the 50-row mode, which cannot show the 30 map rows at
// once: as many as fit above a line that says which rows show, scrolled with the cursor
// keys, so that no row is left out unseen. Any other key leaves, as in the tall view.
void ShowScrollingView(MapSession& session) {
  console::Console& con = session.ui.con;
  const int statusRow = con.Screen().Rows();
  const int shown = statusRow - 1;
  const int lastFirst = maps::kMapRows - shown + 1;
  int first = 1;
  for (;;) {
    con.ClrScr();
    for (int y = first; y < first + shown; ++y) WriteMapRow(session, y, y - first + 1);
    con.GotoXY(1, statusRow);
    con.TextColor(console::kYellow);
    con.Write("Map rows " + std::to_string(first) + "-" + std::to_string(first + shown - 1) + " of " +
              std::to_string(maps::kMapRows) + ":  Up/Down, PgUp/PgDn scroll; any other key returns");
    const std::optional<std::uint8_t> key = CommandKeyCode(con.ReadKey());
    if (key == keys::kUp) {
      first = std::max(first - 1, 1);
    } else if (key == keys::kDown) {
      first = std::min(first + 1, lastFirst);
    } else if (key == keys::kPgUp) {
      first = 1;
    } else if (key == keys::kPgDn) {
      first = lastFirst;
    } else {
      return;
    }
  }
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
  if (con.Screen().Rows() >= kFullViewTop + maps::kMapRows - 1) {
    con.ClrScr();
    for (int y = 1; y <= maps::kMapRows; ++y) WriteMapRow(session, y, kFullViewTop + y - 1);
    con.ReadKey();
  } else {
    ShowScrollingView(session);
  }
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
