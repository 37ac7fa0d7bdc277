/*
 * Builds key scripts as plain text and plays them through the editor on a scripted console. The
 * script builders touch no files; only the runner does, from inside the game directory.
 */
#include "tests/bases/base_session.h"

#include "console/console.h"
#include "tests/support/temp_dir.h"
#include "wardesk/shell/editor_program.h"

namespace basetest {

namespace {

// Gives, for 55, the text "55" in quotes, then Enter and a space that parts it from the next key.
std::string Typed(int number) { return "\"" + std::to_string(number) + "\" Enter "; }
std::string Typed(const std::string& text) { return "\"" + text + "\" Enter "; }

}  // namespace

std::string FullBaseSessionKeys(const BaseSessionPlan& plan) {
  const std::string load = "x B F1 " + Typed(plan.base);
  const std::string change = "D " + Typed(plan.newX) + "B " + Typed(plan.owner);
  const std::string save = "F4 ";  // the confirmation is dismissed by the next command
  const std::string create = "F5 A " + Typed("outpost") + "D " + Typed(plan.x) + "E " + Typed(plan.y) + "F " +
                             Typed(plan.level) + "F4 ";
  // With `eraseBase` 0 and `base` 4, this loads base 4 again and erases it.
  const std::string erase = "F1 " + Typed(plan.eraseBase != 0 ? plan.eraseBase : plan.base) + "F3 y ";
  const std::string leave = "Esc Esc";  // the editor, then the program
  return load + change + save + create + erase + leave;
}

std::string ShortBaseSessionKeys(int base) {
  return "x B F1 " + Typed(base) + "+ H " + Typed(55) + "F4 Esc Esc";
}

int RunEditorSession(const std::string& gameDir, console::ScriptedBackend& backend, const std::string& keys,
                     const std::vector<std::string>& args) {
  // Must stay a named local: a temporary would be destroyed before the editor runs.
  testsupport::ScopedCurrentDir inDir(gameDir);
  console::Console con(backend);
  // Appends, so keys or mouse events already on the backend play first.
  backend.AddKeys(keys);
  return wardesk::RunEditor(con, args);
}

}  // namespace basetest
