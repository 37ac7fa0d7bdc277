/*
 * Builds scripted input and plays it through the tournament program in a prepared game directory.
 * A Script collects key strings and mouse events in one ordered list, which RunZuverirSession
 * hands to the backend before starting the program on a console over it. MakeTournamentWorld has
 * to run first, because it writes the demo game and maps drive C. That mapping outlives the call,
 * so the caller clears it afterwards, as the fixture does in TearDown.
 */
#include "tests/zuverir/zuverir_session.h"

#include <filesystem>

#include "console/console.h"
#include "fileio/dos_path.h"
#include "tests/support/temp_dir.h"
#include "tools/tarnworld/demo_world.h"
#include "zuverir/zuverir_program.h"

namespace zuvertest {

namespace {

console::MouseEvent Press(int button, int row = 12) {
  console::MouseEvent mouse;
  mouse.action = console::MouseEvent::Action::kPress;
  mouse.button = button;
  mouse.column = 40;
  mouse.row = row;
  return mouse;
}

}  // namespace

console::MouseEvent WheelUp() { return Press(4); }
console::MouseEvent WheelDown() { return Press(5); }
console::MouseEvent LeftClick() { return Press(1); }
console::MouseEvent LeftClickAt(int column, int row) {
  console::MouseEvent mouse = Press(1, row);
  mouse.column = column;
  return mouse;
}
console::MouseEvent RightClick() { return Press(3); }

// Button 0 stands for no button held; the press built by the helper is turned into a motion.
console::MouseEvent MoveTo(int row) {
  console::MouseEvent mouse = Press(0, row);
  mouse.action = console::MouseEvent::Action::kMotion;
  return mouse;
}

Script& Script::Keys(std::string_view keys) {
  steps_.emplace_back(std::string(keys));
  return *this;
}

Script& Script::Mouse(const console::MouseEvent& mouse) {
  steps_.emplace_back(mouse);
  return *this;
}

Script& Script::Then(const Script& more) {
  steps_.insert(steps_.end(), more.steps_.begin(), more.steps_.end());
  return *this;
}

// Keys and mouse events go over in the order they were added; the script itself stays unchanged
// and can be played again.
void Script::AddTo(console::ScriptedBackend& backend) const {
  for (const auto& step : steps_) {
    if (const auto* keys = std::get_if<std::string>(&step)) {
      backend.AddKeys(*keys);
    } else {
      backend.AddMouse(std::get<console::MouseEvent>(step));
    }
  }
}

// Item 1 of the main menu is on row 11 and item 2 on row 12, so the move to row 11 brings the
// highlight back before the click.
Script MouseOnlySession() {
  Script script;
  script.Mouse(WheelDown()).Mouse(MoveTo(12)).Mouse(MoveTo(11));  // down, then up again
  script.Mouse(LeftClickAt(40, 11)).Mouse(RightClick());         // the form, and out
  script.Mouse(RightClick()).Mouse(LeftClick());                  // leave? yes
  return script;
}

// The header's extern declaration gives this constant external linkage, so other sources can use
// it.
const std::vector<std::string> kDefaultDirectories = {
    "FD", "FD/FILE", "TARNTOUR", "FD/FILE/TEMP", "FD/XROBOT", "FD/FILE/BACKUP", "RA/TXTFILES",
};

void MakeTournamentWorld(const std::string& dir, const std::string& driveC) {
  worldgen::WriteDemoWorld(dir, {});
  for (const std::string& sub : kDefaultDirectories) std::filesystem::create_directories(driveC + "/" + sub);
  fileio::DriveMap drives;
  drives.drives['C'] = driveC;
  fileio::SetDriveMap(drives);
}

int RunZuverirSession(const std::string& gameDir, console::ScriptedBackend& backend, const Script& script,
                      const std::vector<std::string>& args) {
  // Holds until the return, or until ScriptExhausted unwinds the call, so the earlier directory
  // comes back either way.
  testsupport::ScopedCurrentDir inGame(gameDir);
  script.AddTo(backend);
  console::Console con(backend, 25);
  return zuverir::RunZuverir(con, args);
}

}  // namespace zuvertest
