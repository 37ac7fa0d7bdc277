#include "tests/players/player_session.h"

#include "console/console.h"
#include "tests/support/temp_dir.h"
#include "wardesk/shell/editor_program.h"

namespace playertest {

std::string FullSessionKeys(int player, const std::string& newHandle) {
  const std::string load = "x P F1 \"" + std::to_string(player) + "\" Enter ";
  const std::string edit = "I \"40\" Enter ";
  const std::string rename = "B \"" + newHandle + "\" Enter ";
  const std::string save = "F4 ";             // its notice is dismissed by the next command
  const std::string loan = "U G \"5\" Enter Esc ";  // a changed account saves the player
  const std::string squadron = "V \"0\" Enter ";    // no squadron: saves the player
  const std::string remove = "F3 y ";
  const std::string leave = "Esc Esc";            // the editor, then the program
  return load + edit + rename + save + loan + squadron + remove + leave;
}

std::string ShortSessionKeys(int player) {
  return "x P F1 \"" + std::to_string(player) + "\" Enter + I \"40\" Enter F4 Esc Esc Esc";
}

int RunEditorSession(const std::string& gameDir, console::ScriptedBackend& backend, const std::string& keys,
                     const std::vector<std::string>& args) {
  testsupport::ScopedCurrentDir inDir(gameDir);
  console::Console con(backend);
  backend.AddKeys(keys);
  return wardesk::RunEditor(con, args);
}

}  // namespace playertest
