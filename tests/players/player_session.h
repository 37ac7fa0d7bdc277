#pragma once
// One whole player-editor session as a key script, and a runner that plays a script
// through the real editor program on a scripted console in a game directory. Other
// instruments (failing file steps, random keys, the bytes benchmark) join it by running
// the same script under their own conditions.
#include <string>
#include <vector>

#include "console/scripted_backend.h"

namespace playertest {

// From the title screen on: P, load `player`, strength 40, rename to `newHandle`, save,
// the loan screen (good credit 5, which saves), the squadron screen (leave: squadron 0,
// which saves), delete the player, leave the editor and the program. `player` must have
// a handle, a real name and a password and lead no squadron.
std::string FullSessionKeys(int player, const std::string& newHandle);

// The short session the bytes benchmark measures: P, load `player`, step to the next
// player with "+", change his strength to 40, save, leave the editor and the program.
std::string ShortSessionKeys(int player);

// Runs the editor program in `gameDir` (which holds "TNCONFIG.DAT") with `args`, the keys
// of `keys` appended to `backend`'s script. Returns the exit code; a script that runs out
// before the program ends throws console::ScriptExhausted.
int RunEditorSession(const std::string& gameDir, console::ScriptedBackend& backend, const std::string& keys,
                     const std::vector<std::string>& args = {});

}  // namespace playertest
