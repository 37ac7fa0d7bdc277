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
      // The player editor: load a player, step to the next with "+", change one field
      // (strength), save.
      {"wardesk player editor",
       RunWardesk,
       {
           {"title screen, animation and sparkle", ""},
           {"x: base screen and main menu", "x"},
           {"P: the player editor", "P"},
           {"F1: the player number asked", "F1"},
           {"7 Enter: player 7 loaded", "\"7\" Enter"},
           {"+: the next player", "+"},
           {"I: the strength asked", "I"},
           {"40 Enter: " + std::string(kOneFieldChange), "\"40\" Enter"},
           {"F4: saved, its notice", "F4"},
           {"Esc: notice gone, player put away", "Esc"},
           {"Esc: back to the main menu", "Esc"},
           {"Esc: closing lines and exit", "Esc"},
       }},
      // Into the player editor and out again, twice: on a terminal of 50 rows each way in
      // or out is a switch between 25 and 50 rows.
      {"wardesk height switches",
       RunWardesk,
       {
           {"title screen, animation and sparkle", ""},
           {"x: base screen and main menu", "x"},
           {"P: the player editor", "P"},
           {"Esc: back to the main menu", "Esc"},
           {"P: the player editor again", "P"},
           {"Esc: back to the main menu again", "Esc"},
           {"Esc: closing lines and exit", "Esc"},
       }},
      // The monster editor: load a monster, step with "+", rename it, save.
      {"wardesk monster editor",
       RunWardesk,
       {
           {"title screen, animation and sparkle", ""},
           {"x: base screen and main menu", "x"},
           {"M: the monster editor", "M"},
           {"F1: the monster number asked", "F1"},
           {"12 Enter: monster 12 loaded", "\"12\" Enter"},
           {"+: the next monster", "+"},
           {"A: the name asked", "A"},
           {"Grub Enter: " + std::string(kOneFieldChange), "\"Grub\" Enter"},
           {"F4: saved, its notice", "F4"},
           {"Enter: the notice gone", "Enter"},
           {"Esc: the monster unloaded", "Esc"},
           {"Esc: back to the main menu", "Esc"},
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
