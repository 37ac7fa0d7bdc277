#include "bench/editor_sessions.h"

#include "wardesk/shell/editor_program.h"
#include "zuverir/zuverir_program.h"

namespace bench {

namespace {

int RunWardesk(console::Console& con) { return wardesk::RunEditor(con, {}); }
int RunZuverir(console::Console& con) { return zuverir::RunZuverir(con, {}); }

}  // namespace

// On the demo world: base 1 "STATION ECHO" is the first base, "VUVIRED.MAP" the fifth
// entry of the map editor's file list. The tournament program's session measures its
// menus and its way out, which clears the whole screen.
std::vector<Session> EditorBenchSessions() {
  return {
      {"wardesk base editor",
       RunWardesk,
       {
           {"title screen", ""},
           {"x: main menu", "x"},
           {"B: the base editor", "b"},
           {"F1 1: base 1 loaded", "F1 \"1\" Enter"},
           {"+: the next base", "+"},
           {"H 55: the shield", "H \"55\" Enter"},
           {"F4: saved", "F4"},
           {"Esc: the main menu", "Esc"},
           {"Esc: closing lines and exit", "Esc"},
       }},
      {"wardesk wasteland editor",
       RunWardesk,
       {
           {"title screen", ""},
           {"x: main menu", "x"},
           {"W: the values screen", "w"},
           {"E 12: prison hounds", "E \"12\" Enter"},
           {"F: the gate toggled", "F"},
           {"F4: saved", "F4"},
           {"Esc: the main menu", "Esc"},
           {"Esc: closing lines and exit", "Esc"},
       }},
      {"wardesk map editor",
       RunWardesk,
       {
           {"title screen", ""},
           {"x: main menu", "x"},
           {"T: the map editor", "t"},
           {"F1: the file list", "F1"},
           {"Down Right Enter: VUVIRED.MAP loaded", "2 6 Enter"},
           {"F2: into the map window", "F2"},
           {"6: cursor right", "6"},
           {"6: cursor right", "6"},
           {"B: Barren Wasteland placed", "B"},
           {"2: cursor down", "2"},
           {"D: Swamps placed", "D"},
           {"6 6 6 6: to the window's edge", "6 6 6 6"},
           {"6: a scroll by one column", "6"},
           {"Q: out of the window", "Q"},
           {"F4 y Enter: saved", "F4 y Enter"},
           {"Esc: the main menu", "Esc"},
           {"Esc: closing lines and exit", "Esc"},
       }},
      {"zuverir menus",
       RunZuverir,
       {
           {"backdrop and main menu", ""},
           {"Down: highlight to item 2", "Down"},
           {"Down: highlight to item 3", "Down"},
           {"Up: highlight to item 2", "Up"},
           {"Up: highlight to item 1", "Up"},
           {"Enter: the configuration menu", "Enter"},
           {"Down: highlight to item 2", "Down"},
           {"Up: highlight to item 1", "Up"},
           {"Esc: the main menu again", "Esc"},
           {"Esc: whether to exit asked", "Esc"},
           {"Y: leaving, the screen cleared", "Y"},
       }},
  };
}

}  // namespace bench
