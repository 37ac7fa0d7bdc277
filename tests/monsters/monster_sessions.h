#pragma once
// Two whole runs of the editor program in-process, as scripted key lists with a runner
// each, for any test that wants a realistic monster editing or merging session over a
// game directory: the title, the main menu, the editor and the way out.
#include <string>
#include <string_view>

#include "console/scripted_backend.h"

namespace monstertest {

// From the title: M; load monster 12 and rename it "Grub", save; add a monster to level
// 2 named "Newt", save; load monster 13 and erase it; leave the editor and the program.
inline constexpr std::string_view kEditingSessionKeys =
    "x M F1 \"12\" Enter A \"Grub\" Enter F4 Enter Esc "
    "F3 2 Enter A \"Newt\" Enter F4 Enter Esc "
    "F1 \"13\" Enter F3 Y Enter Esc Esc";

// The second monster file that the merge session names; it lies in the game directory,
// where the program runs.
inline constexpr std::string_view kMergeSourceName = "OTHER.DAT";

// From the title: M; F5, proceed, merge "OTHER.DAT", proceed, dismiss the last notice;
// leave the editor and the program.
inline constexpr std::string_view kMergeSessionKeys = "x M F5 Y \"OTHER.DAT\" Enter Y Enter Esc Esc";

// Runs the editor program with `keys` in `gameDir` (its current directory) and returns
// its exit code; the keys must end the program.
int RunEditorProgram(const std::string& gameDir, console::ScriptedBackend& backend, std::string_view keys);

inline int RunEditingSession(const std::string& gameDir, console::ScriptedBackend& backend) {
  return RunEditorProgram(gameDir, backend, kEditingSessionKeys);
}

inline int RunMergeSession(const std::string& gameDir, console::ScriptedBackend& backend) {
  return RunEditorProgram(gameDir, backend, kMergeSessionKeys);
}

}  // namespace monstertest
