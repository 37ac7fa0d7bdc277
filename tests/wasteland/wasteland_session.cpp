/*
 * Keeps the edits of both sessions in one key string, so the two differ only in how they end, and
 * plays a script in the game directory it is given.
 */
#include "tests/wasteland/wasteland_session.h"

#include "console/console.h"
#include "tests/support/temp_dir.h"
#include "wardesk/shell/editor_program.h"

namespace wastelandtest {

namespace {

// The trailing space keeps the last Enter apart from the ending appended to it.
const std::string kChanges =
    "x W E \"12\" Enter F I \"ab\" Enter L R B G Enter Enter Enter Enter Enter Enter ";

}  // namespace

std::string SavedSessionKeys() {
  return kChanges + "F4 Esc Esc";  // the saved notice is dismissed by the Esc it leaves
}

std::string UnsavedSessionKeys() { return kChanges + "Esc y Esc"; }

int RunEditorSession(const std::string& gameDir, console::ScriptedBackend& backend, const std::string& keys,
                     const std::vector<std::string>& args) {
  testsupport::ScopedCurrentDir inDir(gameDir);
  console::Console con(backend);
  backend.AddKeys(keys);
  return wardesk::RunEditor(con, args);
}

}  // namespace wastelandtest
