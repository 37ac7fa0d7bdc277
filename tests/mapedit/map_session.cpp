#include "tests/mapedit/map_session.h"

#include "console/console.h"
#include "tests/support/temp_dir.h"
#include "wardesk/mapedit/map_file_list.h"
#include "wardesk/shell/editor_program.h"

namespace maptest {

std::string ListEntryKeys(int k) {
  std::string keys;
  // PgDn to the entry's page, then its place on that page.
  for (int page = 1; page < wardesk::MapListPage(static_cast<std::size_t>(k)); ++page) keys += "PgDn ";
  k = (k - 1) % static_cast<int>(wardesk::kMapListSlots) + 1;
  for (int row = 0; row < (k - 1) / 3; ++row) keys += "2 ";
  for (int column = 0; column < (k - 1) % 3; ++column) keys += "6 ";
  return keys + "Enter ";
}

std::string FullSessionKeys(int listEntry, const std::string& newName) {
  const std::string load = "x T F1 " + ListEntryKeys(listEntry);
  // The cursor starts at window (7, 8), map cell (8, 9) with the window at (1, 1); the
  // fifth step right after B scrolls the window by one column; the jump Right shows the window from (11, 7) with the cursor at window (7, 8) again, and
  // five steps up and right reach window (12, 3), map cell (23, 10).
  const std::string edit = "F2 6 6 6 B 6 6 6 6 6 Right 9 9 9 9 9 D Q ";
  const std::string save = "F4 y Enter ";                       // "File Saved!" waits for the next key
  const std::string saveAs = "F4 y \"" + newName + "\" Enter ";  // dismissed by the next command
  const std::string level = "+ ";
  const std::string listing = "F6 ";                            // "File saved!" waits for a key
  const std::string leave = "Esc Esc ";                         // the editor, then the program
  return load + edit + save + saveAs + level + listing + "x " + leave;
}

int RunMapEditorSession(const std::string& gameDir, console::ScriptedBackend& backend, const std::string& keys,
                        const std::vector<std::string>& args) {
  testsupport::ScopedCurrentDir inDir(gameDir);
  console::Console con(backend);
  backend.AddKeys(keys);
  return wardesk::RunEditor(con, args);
}

}  // namespace maptest
