#pragma once
// What a program is made to do until it is killed: a list of steps, each keys sent and
// the text that shows once the program has done them, the saves among them marked.
#include <string>
#include <vector>

namespace kills {

struct Step {
  std::string keys;     // bytes typed
  std::string waitFor;  // shown once the step is done (or gone, with `gone`)
  bool gone = false;
  bool save = false;    // the step writes game files
};

struct KillScript {
  std::string name;     // "players", "monsters", ... "zuverir"
  std::string program;  // the binary's name in the bin directory
  std::vector<Step> steps;
};

// The scripts, one a program or editor, for the game `tarnworld` makes (read from `dir`
// where a script needs to know what the game holds).
std::vector<KillScript> AllKillScripts(const std::string& dir);

}  // namespace kills
