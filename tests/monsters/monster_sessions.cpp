/*
 * Runs the whole editor program in-process on scripted keys, with the game directory as current
 * directory until the exit code is returned.
 */
#include "tests/monsters/monster_sessions.h"

#include "console/console.h"
#include "tests/support/temp_dir.h"
#include "wardesk/shell/editor_program.h"

namespace monstertest {

int RunEditorProgram(const std::string& gameDir, console::ScriptedBackend& backend, std::string_view keys) {
  testsupport::ScopedCurrentDir inGame(gameDir);
  console::Console con(backend);
  backend.AddKeys(keys);
  return wardesk::RunEditor(con, {});
}

}  // namespace monstertest
