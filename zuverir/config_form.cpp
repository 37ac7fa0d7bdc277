/*
 * Loops over the configuration menu, editing the settings in ctx.config in place. Each round
 * copies them into the menu record, lets the user pick an item and passes it to EnterSetting,
 * where directory items go on to EnterDirectory and may be refused and asked again. The save item
 * leads through a yes/no question to WriteBatchFiles. The screen saved on entry is put back on
 * every way out of the loop.
 */
#include "zuverir/config_form.h"

#include <array>
#include <string_view>
#include <vector>

#include "console/colours.h"
#include "zuverir/batch_files.h"
#include "zuverir/edit_field.h"
#include "zuverir/kit/kit_draw.h"
#include "zuverir/kit/yes_no_box.h"
#include "zuverir/message_box.h"
#include "zuverir/pick_menu.h"
#include "zuverir/screen_slots.h"
#include "zuverir/test_path.h"

namespace zuverir {

namespace {

// Where each setting is entered, item 1 first.
constexpr std::array<FieldPlace, kConfigItemCount> kFieldPlaces = {{
    {13, 4, 50, "^ Enter the name of your BBS "},
    {19, 5, 20, " Enter your BBS FidoNet address ]: "},
    {13, 4, 50, "^ Enter the name of your opponent's BBS "},
    {19, 5, 20, " Enter your opponent's Fidonet address ]: "},
    {19, 5, 12, " Enter the name of the tournament ZIP file ]: "},
    {5, 8, 70, "^ Enter the path/dir of FrontDoor/Mailer "},
    {5, 8, 70, "^ Enter the path/dir of your mailer file directory "},
    {5, 8, 70, "^ Enter the path/dir of the Tarnhold tournament game "},
    {5, 8, 70, "^ Enter the path/dir of a separate temporary work directory "},
    {5, 8, 70, "^ Enter the path/dir of XRobot (automailer) "},
    {5, 8, 70, "^ Enter the path/dir to store the tournament backup files"},
    {5, 8, 70, "^ Enter the path/dir for FRONTIER/TOP10 "},
}};

const std::vector<std::string> kXRobotNote = {
    "With the automailer XROBOT (XR301DOS.ZIP), XROBOT looks for a setting",
    "in your main AUTOEXEC.BAT called the  FrontDoor Environment, such  as",
    "\"FD=C:\\FD\" or \"FRONTDOOR=C:\\FD\".  If XROBOT can not find this setting,",
    "it looks in the current directory for the FDSETUP file.",
    " ",
    "If you don't have a FrontDoor  Environment set up (or do not plan  to",
    "specify one), use the same directory as your FrontDoor directory.  If",
    "this is the case, XROBOT must then be located in your FD directory.",
    " ",
    "XROBOT is not compatible with another frontend mailer besides FD.",
};

// A directory setting: entered until the test accepts it, or until it is entered
// unchanged (a second Enter on a refused value keeps it).
void EnterDirectory(ZuverirContext& ctx, int item) {
  std::string& value = ctx.config[static_cast<std::size_t>(item - 1)];
  const FieldPlace& place = kFieldPlaces[static_cast<std::size_t>(item - 1)];
  for (;;) {
    // EditField's result overwrites the value at once, so the old text is kept for the comparison.
    // A refused "C:\FDX" stays stored as "C:\FDX\"; pressing Enter on it again returns that same
    // string and leaves without a test.
    const std::string before = value;
    value = EditField(ctx, place, value);
    if (value == before) return;
    // back() is valid because EditField never returns an empty string. The backslash must be there
    // before the file name is joined: "C:\FD" becomes "C:\FD\", and "C:\FD\TNTESTFI.LE" is tested.
    if (value.back() != '\\') value += '\\';
    if (!TestPath(value + "TNTESTFI.LE")) return;
    ShowMessageBox(ctx, {"That PATH has been determined as invalid.  Please try again."}, "[ PATH NOT FOUND ]",
                   UnmappedDriveNote({value}));
  }
}

bool ConfirmSave(ZuverirContext& ctx) {
  kit::YesNoBox box;
  box.column = 3;
  box.row = 12;
  box.question = " Do you want to save this configuration and create a sample batch file? ";
  box.textAttr = kit::Attr(console::kYellow, console::kBlack);
  box.boxAttr = kit::Attr(console::kWhite, console::kBlack);
  box.slot = slot::kDialog;
  return kit::AskYesNo(ctx.con, ctx.keys, box);
}

// Must run before each PickMenu call: the menu record holds its own copies of the settings and
// would show the old text after an edit.
void ShowValuesInMenu(ZuverirContext& ctx) {
  MenuRecord& menu = ctx.menus[kConfigMenu];
  for (int i = 0; i < kConfigItemCount; ++i) menu.values[static_cast<std::size_t>(i)] = ctx.config[static_cast<std::size_t>(i)];
  menu.values[kSaveItem - 1].clear();
}

}  // namespace

// Takes items 1 to kConfigItemCount. The index is item - 1, so 0 would wrap to a huge index, and
// the save item has no entry in kFieldPlaces; RunConfigForm keeps both out.
void EnterSetting(ZuverirContext& ctx, int item) {
  if (item >= kFirstPathItem) {
    if (item == kXRobotItem) ShowMessageBox(ctx, kXRobotNote, "[ XROBOT/FRONTDOOR ]");
    EnterDirectory(ctx, item);
    return;
  }
  std::string& value = ctx.config[static_cast<std::size_t>(item - 1)];
  value = EditField(ctx, kFieldPlaces[static_cast<std::size_t>(item - 1)], value);
}

void RunConfigForm(ZuverirContext& ctx) {
  console::ScreenModel& screen = ctx.con.Screen();
  screen.SaveScreen(slot::kSubScreen);
  int choice = 0;
  for (;;) {
    ShowValuesInMenu(ctx);
    const int item = PickMenu(ctx, kConfigMenu, choice);
    if (item == 0 || item == kMenuDoesNotFit) break;
    choice = item;
    if (item != kSaveItem) {
      EnterSetting(ctx, item);
    } else if (ConfirmSave(ctx)) {
      WriteBatchFiles(ctx);
      // Only a confirmed save ends the form here; after a "no" the loop shows the menu again.
      break;
    }
  }
  screen.RestoreScreen(slot::kSubScreen);
}

}  // namespace zuverir
