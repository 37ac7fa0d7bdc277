#pragma once
// Whole sessions of the tournament program as scripts of keys and mouse reports, a world
// to run them in (a demo game with drive C mapped to a directory that holds the default
// directories of the settings), and a runner that plays a script through the real program
// on a scripted console. Other instruments (failing file steps, random input, the bytes
// benchmark) join by running the same scripts under their own conditions.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "console/input_event.h"
#include "console/scripted_backend.h"

namespace zuvertest {

// Mouse reports as the terminal backend decodes them (SGR presses, the wheel, motion).
console::MouseEvent WheelUp();
console::MouseEvent WheelDown();
console::MouseEvent LeftClick();  // at column 40 of row 12: the main menu's item 2
console::MouseEvent LeftClickAt(int column, int row);
console::MouseEvent RightClick();
console::MouseEvent MoveTo(int row);  // motion with no button held, to column 40 of `row`

// Keys (in the scripted backend's notation) and mouse reports, in order.
class Script {
 public:
  Script() = default;
  explicit Script(std::string_view keys) { Keys(keys); }
  Script& Keys(std::string_view keys);
  Script& Mouse(const console::MouseEvent& mouse);
  Script& Then(const Script& more);
  void AddTo(console::ScriptedBackend& backend) const;

 private:
  std::vector<std::variant<std::string, console::MouseEvent>> steps_;
};

// Scripts that start at the main menu with item 1 highlighted and end there with the
// highlight on the item they used; LeaveKeys ends the program.
inline constexpr std::string_view kInitializeKeys = "Down Enter C Enter";   // item 2, C, a key
inline constexpr std::string_view kDeinitializeKeys = "Down Down Enter C Enter";  // from item 1
inline constexpr std::string_view kSaveBatchKeys = "Enter Up Enter y Enter";  // item 1, item 13, yes, a key
inline constexpr std::string_view kLeaveKeys = "Esc y";

// The session of the main menu driven by the mouse alone: the wheel down to item 2 and a
// movement back up to item 1, a click on it opens the configuration form, the right
// button closes it, the right button asks to leave and a click beside the question box
// takes its highlighted answer, yes.
Script MouseOnlySession();

// The directories (relative to the drive C directory) that the default settings name.
extern const std::vector<std::string> kDefaultDirectories;

// A demo game in `dir` ("TNCONFIG.DAT" naming it), with `driveC` (created when missing)
// holding the default directories and mapped as drive C.
void MakeTournamentWorld(const std::string& dir, const std::string& driveC);

// Runs the program in `gameDir` with `args`, `script` appended to `backend`'s input.
// Returns the exit code; a script that runs out before the program ends throws
// console::ScriptExhausted.
int RunZuverirSession(const std::string& gameDir, console::ScriptedBackend& backend, const Script& script,
                      const std::vector<std::string>& args = {});

}  // namespace zuvertest
