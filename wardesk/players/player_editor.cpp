/*
 * Runs the editor as a loop: draw the screen, read a key, act on it, until a command asks to
 * leave. One PlayerSession carries the open file, the record in memory and the page shown from
 * pass to pass, and whether it has a player loaded decides what is drawn and which keys are let
 * through. Function keys go to the file commands and item screens, while letters and digits are
 * looked up in the field table. Edits stay in memory until a save writes them to the file.
 */
#include "wardesk/players/player_editor.h"

#include <array>
#include <string>

#include "common/name_tables.h"
#include "console/colours.h"
#include "gamedata/record_io.h"
#include "wardesk/players/item_screens.h"
#include "wardesk/players/player_commands.h"
#include "wardesk/players/player_fields.h"
#include "wardesk/toolkit/keys_help.h"
#include "wardesk/toolkit/toolkit.h"

namespace wardesk {

namespace {

constexpr int kMainPanelRows = 17;

// F3 and ESC each have two entries with opposite conditions, so one of each pair applies at a
// time. The conditions here must agree with AllowedKeys and RunCommand, which test
// session.Loaded() for themselves.
constexpr std::array<MenuPanelItem, 14> kPlayerMenu = {{
    {"F1", "Load Player", 7, 5, MenuShown::kAlways},
    {"F2", "Player Roster", 8, 6, MenuShown::kAlways},
    {"F3", "Make New Player", 9, 7, MenuShown::kWithoutRecord},
    {"F3", "Delete Player", 9, 7, MenuShown::kWithRecord},
    {"F4", "Save Player", 10, 8, MenuShown::kWithRecord},
    {"F5", "Weapon #1", 12, 10, MenuShown::kWithRecord},
    {"F6", "Weapon #2", 13, 11, MenuShown::kWithRecord},
    {"F7", "Armor", 14, 12, MenuShown::kWithRecord},
    {"F8", "Outfit/Suit", 15, 13, MenuShown::kWithRecord},
    {"F9", "Equipment", 16, 14, MenuShown::kWithRecord},
    {"TAB", "Swap Stat Pages", 0, 15, MenuShown::kWithRecordOnNormalScreen},
    {"+,-", "Switch Players", 18, 16, MenuShown::kWithRecord},
    {"ESC", "Quit", 20, 18, MenuShown::kWithRecord},
    {"ESC", "Quit", 11, 9, MenuShown::kWithoutRecord},
}};

constexpr int kKeysHelpRow = 23;  // two rows below the last menu item on the 50-row screen

void DrawPlayerPanel(PlayerSession& session) {
  UiState& ui = session.ui;
  console::Console& con = ui.con;
  DotDataPanel(ui, 0);
  // Returning here also keeps *session.number below from being read while it is empty.
  if (!session.Loaded()) {
    con.GotoXY(31, ui.tallScreen ? 22 : 12);
    con.TextColor(console::kYellow);
    con.Write("[ No player has been loaded at this time. ]");
    return;
  }
  con.GotoXY(35, 2);
  con.TextColor(console::kYellow);
  con.Write("Player #");
  con.TextColor(console::kLightGreen);
  con.Write(std::to_string(*session.number));
  DrawFieldPanel<PlayerSession>(session, PlayerFieldTable(), kPlayerPanelLayout, session.statPage);
}

void DrawEditor(PlayerSession& session) {
  UiState& ui = session.ui;
  DrawEditorHeader(ui, static_cast<int>(EditorKind::kPlayer));
  DotMenuPanel(ui, 0);
  DrawMenuPanelItems(ui, kPlayerMenu, session.Loaded());
  // The 50-row panel has room below the menu for the keys that it does not list.
  if (ui.tallScreen) {
    if (session.Loaded()) {
      DrawKeysHelp(ui, kKeysHelpRow, {{"A-Z,0-9", "change the field"},
                                      {"+,-", "next, previous"},
                                      {"Click", "an item or a row"},
                                      {"Wheel", "as + and -"},
                                      {"F2 list", "Up,Down,Enter"}});
    } else {
      DrawKeysHelp(ui, kKeysHelpRow, {{"F1", "number or a name"},
                                      {"F2 list", "Up,Down,Enter"},
                                      {"Click", "an item"}});
    }
  }
  DrawPlayerPanel(session);
}

std::string AllowedKeys(const PlayerSession& session) {
  using namespace keys;
  if (!session.Loaded()) return KeySet({kEsc, kF1, kF2, kF3});
  // F4 to F9 work on the record in memory, so they are let through only with a player loaded. The
  // letters and digits come from the field table, so a new field row needs no change here.
  return KeySet({kEsc, kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kTab, '+', '-'}) +
         FieldKeys(PlayerFieldTable());
}

// Runs one command; false when the editor is to be left.
bool RunCommand(PlayerSession& session, std::uint8_t key) {
  UiState& ui = session.ui;
  switch (key) {
    case keys::kF1: LoadPlayer(session); return true;
    case keys::kF2: ShowRoster(session); return true;
    case keys::kF3: session.Loaded() ? DeletePlayer(session) : MakeNewPlayer(session); return true;
    case keys::kF4: SavePlayer(session); return true;
    case keys::kF5: WeaponScreen(session, 1); return true;
    case keys::kF6: WeaponScreen(session, 2); return true;
    case keys::kF7: ArmourScreen(session); return true;
    case keys::kF8: SuitScreen(session); return true;
    case keys::kF9: EquipmentScreen(session); return true;
    // Steps to the next page and wraps round: with 3 pages, page 1 gives 1 % 3 + 1 = 2 and page 3
    // gives 3 % 3 + 1 = 1.
    case keys::kTab: session.statPage = session.statPage % PageCount(kPlayerPanelLayout, static_cast<int>(PlayerFieldTable().size())) + 1;
      return true;
    case '+': SwitchPlayer(session, 1); return true;
    case '-': SwitchPlayer(session, -1); return true;
    case keys::kEsc:
      OfferToSave(ui, "  The current user has not been saved.  Do you wish to do so?  (Y/N) ]: ",
                  [&] { SavePlayer(session); });
      // Esc goes back one level: a loaded player is dropped and the editor stays, and the next Esc
      // leaves it. Unload clears onDisk too, so a cell or marker still waiting for a save does not
      // pass to the next player.
      if (!session.Loaded()) return false;
      session.Unload();
      return true;
    default:
      // A key without a row in the table does nothing.
      if (const auto* row = FindFieldRow(PlayerFieldTable(), key)) RunFieldCommand(session, *row);
      return true;
  }
}

}  // namespace

void EditPlayers(ProgramContext& ctx) {
  UiState& ui = ctx.ui;
  // Stands before the drawing because the panel heights below are chosen by ui.tallScreen.
  ScopedTallScreen tallScreen(ui);
  SetCursorVisible(ui, false);
  ui.con.ClrScr();
  ui.con.GotoXY(1, 1);
  DrawTitleBox(ui);
  DrawMenuPanel(ui, ui.tallScreen ? 41 : 17);
  DrawEditorHeader(ui, static_cast<int>(EditorKind::kPlayer));
  DrawDataPanel(ui, ui.tallScreen ? 41 : 17);
  ctx.LogNews('S', "FUNCTION :[ Player Editor Loaded");

  PlayerSession session(ctx);
  session.file = gamedata::OpenGameFile(ctx.GamePath(), common::kUserFileName, gamedata::kPlayerRecordSize);
  // The flag belongs to the UiState shared with the rest of the program, so it is cleared on entry
  // and again on leaving.
  ui.dataChanged = false;

  // The allowed keys are worked out anew on each pass, since the last command may have loaded or
  // dropped a player.
  do {
    DrawEditor(session);
  } while (RunCommand(session, ReadCommandKey(ui, AllowedKeys(session))));

  session.file.Close();
  ctx.LogNews('S', " ");
  // Called before the end of the scope so that DrawEditorScreen draws on the restored screen.
  tallScreen.Restore();
  DrawEditorScreen(ui, kMainPanelRows);
  ui.dataChanged = false;
}

}  // namespace wardesk
