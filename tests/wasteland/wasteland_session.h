#pragma once
// Whole wasteland-editor sessions as key scripts, and a runner that plays a script
// through the real editor program on a scripted console in a game directory. Other
// instruments (failing file steps, random keys, the bytes benchmark) join them by
// running the same scripts under their own conditions.
#include <string>
#include <vector>

#include "console/scripted_backend.h"

namespace wastelandtest {

// From the title screen on: W, prison hounds 12, the gate toggled, launch code "AB",
// key colours R, B, G for cells A to C (the others kept), save, leave the editor and the
// program.
std::string SavedSessionKeys();

// The same changes, then Esc and Y at the quit question without saving, and leave the
// program.
std::string UnsavedSessionKeys();

// Runs the editor program in `gameDir` (which holds "TNCONFIG.DAT") with `args`, the keys
// of `keys` appended to `backend`'s script. Returns the exit code; a script that runs out
// before the program ends throws console::ScriptExhausted.
int RunEditorSession(const std::string& gameDir, console::ScriptedBackend& backend, const std::string& keys,
                     const std::vector<std::string>& args = {});

}  // namespace wastelandtest
