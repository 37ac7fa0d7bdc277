#pragma once
// How the random-key harness drives one program: its key mix, the games it starts on,
// what it may do to their files, and its own checks. Each later program adds its entry
// and its checks here; the table holds the editor and,
// started in them, its player and monster editors.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/scripted_backend.h"
#include "tests/randomkeys/file_invariants.h"
#include "tests/randomkeys/game_files.h"
#include "tests/randomkeys/key_stream.h"

namespace randomkeys {

// What one session left behind.
struct SessionOutcome {
  bool endedByItself = false;  // the program returned; otherwise the key stream ran out
  int exitCode = 0;            // when it ended by itself
  std::size_t keysTaken = 0;
  const GameFiles& before;
  const GameFiles& after;
  const console::ScriptedBackend& console;
};

// One check of a program's own: a line saying what is wrong, or nothing.
struct NamedCheck {
  std::string name;
  std::function<std::optional<std::string>(const SessionOutcome&)> check;
};

// A game a session starts on.
struct GameVariant {
  std::string name;
  int weight = 1;  // how often a session starts on it, relative to the others
  std::function<void(const std::string& dir)> prepare;  // writes the game into a fresh directory
  std::vector<FileRule> rules;  // the files the program may write on this game
  std::vector<NamedCheck> checks;
  int displayRows = 50;  // the rows the display can show: 25 has no 50-row mode
};

struct ProgramUnderTest {
  std::string name;
  KeyMix keys;
  // The share of the entries read with keys and mouse together that are mouse reports,
  // in percent (0 for a program that takes no mouse).
  int mousePercent = 0;
  std::size_t longestSession = 100;  // a session's stream holds 1 to this many keys
  // Keys played before the stream (script notation) to reach a screen: each session
  // takes one of these, by its seed; none when empty.
  std::vector<std::string> openings;
  // Runs the program in the current directory (the game's) and gives its exit code.
  std::function<int(console::Console& con)> run;
  std::vector<GameVariant> variants;
  std::vector<NamedCheck> checks;  // after every session, whatever the game
};

// Every program the harness drives, by name.
const std::vector<ProgramUnderTest>& ProgramsUnderTest();
const ProgramUnderTest* FindProgramUnderTest(const std::string& name);

// The entries, one per program.
ProgramUnderTest WardeskUnderTest();
ProgramUnderTest PlayerEditorUnderTest();
ProgramUnderTest MonsterEditorUnderTest();
ProgramUnderTest BaseEditorUnderTest();
ProgramUnderTest MapEditorUnderTest();
ProgramUnderTest ZuverirUnderTest();

}  // namespace randomkeys
