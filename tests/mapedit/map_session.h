#pragma once
// One whole map-editor session as a key script, and a runner that plays a script through
// the real editor program on a scripted console in a game directory. Other instruments
// (failing file steps, random keys, the bytes benchmark) join it by running the same
// script under their own conditions.
#include <string>
#include <vector>

#include "console/scripted_backend.h"

namespace maptest {

// The keys that choose entry `k` (from 1) of the file list, on its page, Enter included.
std::string ListEntryKeys(int k);

// From the title screen on: T, load entry `listEntry` of the file list (a wasteland map
// with its "Complex" on level 1, away from cells (11, 9) and (23, 10)); F2,
// three cursor moves right, Barren Wasteland placed at (11, 9), five more to the right (a
// scroll by one column), a jump with the cursor-pad key Right, Swamps placed at (23, 10), Q; save under the same name; save
// under `newName`; "+" to level 2; the listing (F6); leave the editor and the program.
std::string FullSessionKeys(int listEntry, const std::string& newName);

// Runs the editor program in `gameDir` (which holds "TNCONFIG.DAT") with the keys of
// `keys` appended to `backend`'s script; the listing lands in `gameDir` too. Returns the
// exit code; a script that runs out first throws console::ScriptExhausted.
int RunMapEditorSession(const std::string& gameDir, console::ScriptedBackend& backend, const std::string& keys,
                        const std::vector<std::string>& args = {});

}  // namespace maptest
