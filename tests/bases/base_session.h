#pragma once
// Whole base-editor sessions as key scripts, and a runner that plays a script through
// the real editor program on a scripted console in a game directory. Other instruments
// (failing file steps, random keys, the bytes benchmark) join them by running the same
// scripts under their own conditions.
#include <string>
#include <vector>

#include "console/scripted_backend.h"

namespace basetest {

// What the full session does: move base `base` to X `newX` and give it the owner
// `owner`, then create a base named "OUTPOST" on the free square (`x`, `y`, `level`).
struct BaseSessionPlan {
  int base = 0;
  int newX = 0;
  std::string owner;
  int x = 0, y = 0, level = 0;
  int eraseBase = 0;  // the base erased at the end; 0 for `base`
};

// From the title screen on: B, load the base, move it, change its owner, save; create a
// base in the first free record, name and place it, save; load the base to erase (the
// first one unless the plan names another) and erase it; leave the editor and the program.
std::string FullBaseSessionKeys(const BaseSessionPlan& plan);

// The short session the bytes benchmark measures: B, load `base`, step to the next base
// with "+", change its shield to 55, save, leave the editor and the program.
std::string ShortBaseSessionKeys(int base);

// Runs the editor program in `gameDir` (which holds "TNCONFIG.DAT") with `args`, the keys
// of `keys` appended to `backend`'s script. Returns the exit code; a script that runs out
// before the program ends throws console::ScriptExhausted.
int RunEditorSession(const std::string& gameDir, console::ScriptedBackend& backend, const std::string& keys,
                     const std::vector<std::string>& args = {});

}  // namespace basetest
