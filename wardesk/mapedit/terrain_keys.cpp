#include "wardesk/mapedit/terrain_keys.h"

#include <array>
#include <string>
#include <string_view>

#include "console/colours.h"
#include "maps/terrain.h"
#include "wardesk/mapedit/presence_flags.h"
#include "wardesk/toolkit/command_key.h"
#include "wardesk/toolkit/panels.h"

namespace wardesk {

namespace {

using console::kWhite;
using console::kYellow;

constexpr int kLegendColumn = 3;
constexpr int kLegendFirstRow = 5;

// One key of the wasteland table: the code it places and its legend colour; name and
// glyph are the terrain table's.
struct WastelandKey {
  char key;
  std::uint8_t code;
  std::uint8_t legendColour;
};

constexpr std::array<WastelandKey, 16> kWastelandKeys = {{
    {'A', 1, 7},   {'B', 2, 2},   {'C', 3, 14},  {'D', 4, 3},   {'E', 5, 6},   {'F', 6, 10},
    {'G', 7, 12},  {'H', 8, 12},  {'I', 9, 12},  {'J', 10, 12}, {'K', 11, 12}, {'L', 12, 15},
    {'M', 13, 5},  {'N', 14, 12}, {'O', 15, 9},  {'P', 99, 14},
}};

// One key of the indoor table: the code, the glyph it draws, the part of it the legend
// shows, and the legend colour; the name is the terrain table's.
struct IndoorKey {
  char key;
  std::uint8_t code;
  maps::Glyph glyph;
  std::string_view legendGlyph;
  std::uint8_t legendColour;
};

constexpr std::array<IndoorKey, 12> kIndoorKeys = {{
    {'A', 1, {'\xB2', '\xB2', '\xB2'}, "\xB2\xB2\xB2", 7},
    {'B', 16, {'\xB0', '\xC4', '\xB0'}, "\xB0\xC4\xB0", 3},
    {'C', 17, {'\xB2', '\xB1', '\xB2'}, "\xB2\xB1\xB2", 7},
    {'D', 19, {'G', 'G', ' '}, "GG", 15},
    {'E', 20, {'#', '_', ' '}, "#_", 13},
    {'F', 21, {'\x15', '\x15', ' '}, "\x15\x15", 10},
    {'G', 22, {'\xE1', '\xE1', ' '}, "\xE1\xE1", 6},
    {'H', 23, {'\xD8', '\xD8', ' '}, "\xD8\xD8", 14},
    // Drawn as a centred dot until the next load, which shows " . " for this code.
    {'I', 24, {' ', '\xF9', ' '}, "\xF9 ", 14},
    {'J', 7, {'U', 'U', ' '}, "UU", 12},
    {'K', 25, {'\xF3', '\xF2', ' '}, "\xF3\xF2", 6},
    {'L', 39, {'\xF0', '\xF0', ' '}, "\xF0\xF0", 13},
}};

constexpr std::string_view kKeypadLine =
    "     Use the keypad to move around the map, and press <ESC> to quit";

void WriteLegendKey(console::Console& con, int row, char key) {
  con.GotoXY(kLegendColumn, row);
  con.TextColor(kWhite);
  con.Write(std::string(1, key) + ") ");
}

void DrawWastelandLegend(MapSession& session) {
  console::Console& con = session.ui.con;
  int row = kLegendFirstRow;
  for (const WastelandKey& entry : kWastelandKeys) {
    const maps::TerrainType& terrain = *maps::FindTerrain(entry.code);
    WriteLegendKey(con, row, entry.key);
    con.TextColor(kYellow);
    con.Write(terrain.wastelandName);
    con.GotoXY(23, row);
    con.TextColor(entry.legendColour);
    con.Write(maps::GlyphText(terrain.glyph).substr(0, 2));
    ++row;
  }
}

void DrawIndoorLegend(MapSession& session) {
  console::Console& con = session.ui.con;
  DotMenuPanel(session.ui, kMapPanelRows);
  int row = kLegendFirstRow;
  for (const IndoorKey& entry : kIndoorKeys) {
    std::string name(maps::FindTerrain(entry.code)->indoorName);
    name.resize(17, ' ');
    WriteLegendKey(con, row, entry.key);
    con.TextColor(kYellow);
    con.Write(name);
    con.TextColor(entry.legendColour);
    con.Write(entry.legendGlyph);
    ++row;
  }
}

// The rule of a unique feature: the notice that refuses it, or empty when it may go.
std::string_view FeatureRefusal(const MapSession& session, std::uint8_t code) {
  if (code == maps::kPrisonCode) {
    if (session.flags.prison) return "Only ONE Hydrite Prison allowed per Map!";
    if (session.level != kPrisonLevel) return "Hydrite Prison is only allowed on Level 3!";
  }
  if (code == maps::kComplexCode) {
    if (session.flags.complex) return "Only 1 Complex allowed per map!";
    if (session.level != kComplexLevel) return "Main Complex is only allowed on Level 1!";
  }
  return {};
}

void PlaceWastelandTerrain(MapSession& session, MapCell cell, std::uint8_t letter) {
  for (const WastelandKey& entry : kWastelandKeys) {
    if (static_cast<std::uint8_t>(entry.key) != letter) continue;
    const std::string_view refusal = FeatureRefusal(session, entry.code);
    if (!refusal.empty()) {
      ShowNotice(session.ui, refusal, kMapPromptRow);
      return;
    }
    session.grid.At(cell.x, cell.y) = entry.code;
    session.glyphs.At(cell.x, cell.y) = maps::FindTerrain(entry.code)->glyph;
    FollowEditedLevel(session);
  }
}

// Keys M to P are in the loop's key set but place nothing on an indoor map.
void PlaceIndoorTerrain(MapSession& session, MapCell cell, std::uint8_t letter) {
  for (const IndoorKey& entry : kIndoorKeys) {
    if (static_cast<std::uint8_t>(entry.key) != letter) continue;
    session.grid.At(cell.x, cell.y) = entry.code;
    session.glyphs.At(cell.x, cell.y) = entry.glyph;
  }
}

}  // namespace

void WriteKeypadLine(MapSession& session) {
  console::Console& con = session.ui.con;
  // The same colour every time, so that writing the line again changes no cell.
  con.TextColor(kWhite);
  con.GotoXY(1, kMapPromptRow);
  con.ClrEol();
  con.Write(kKeypadLine);
}

void DrawTerrainLegend(MapSession& session) {
  if (session.indoorMap) {
    DrawIndoorLegend(session);
  } else {
    DrawWastelandLegend(session);
  }
  WriteKeypadLine(session);
}

void PlaceKeyTerrain(MapSession& session, WindowSpot cursor, std::uint8_t letter) {
  WriteKeypadLine(session);
  const MapCell cell = CellAt(session, cursor);
  if (session.indoorMap) {
    PlaceIndoorTerrain(session, cell, letter);
  } else {
    PlaceWastelandTerrain(session, cell, letter);
  }
  session.ui.dataChanged = true;
  DrawMapCell(session, cursor, true);
}

}  // namespace wardesk
