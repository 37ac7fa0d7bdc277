#include "bench/sessions.h"

#include "bench/editor_sessions.h"

#include "wardesk/shell/editor_program.h"

namespace bench {

namespace {

int RunWardesk(console::Console& con) { return wardesk::RunEditor(con, {}); }

}  // namespace

const std::vector<Session>& BenchSessions() {
  static const std::vector<Session> sessions = {
      {"wardesk main menu",
       RunWardesk,
       {
           {"title screen, animation and sparkle", ""},
           {"x: base screen and main menu", "x"},
           {"N: the menu again", "n"},
           {"N: the menu again", "n"},
           {"Up: not a command", "Up"},
           {"Esc: closing lines and exit", "Esc"},
       }},
  };
  // The base, wasteland and map editors and the tournament program's menus follow.
  static const std::vector<Session> withEditors = [] {
    std::vector<Session> all = sessions;
    for (Session& session : EditorBenchSessions()) all.push_back(std::move(session));
    return all;
  }();
  return withEditors;
}

}  // namespace bench
