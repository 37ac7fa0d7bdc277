#pragma once
// Kill runs of one script: a run in which nothing is killed first learns every state the
// loop leaves the game in, and the output bytes, time and system calls of each step; then
// each kill run starts the program on the prepared game, drives it through the script,
// sends SIGKILL at a moment its seed chooses in any step, the start included (after a
// number of output bytes, at a deadline inside a wait, or as the program enters one of a
// save's system calls), checks the directory and puts the game back.
#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tests/kills/game_history.h"
#include "tests/kills/kill_script.h"
#include "tests/kills/pty_program.h"
#include "tests/randomkeys/game_files.h"

namespace kills {

struct KillOutcome {
  bool killed = false;           // false: the loop ended first and was killed then
  bool inSaveStep = false;       // killed between a save's keys and the text that shows it done
  bool duringSave = false;       // ... and the program was at work then, not waiting
  int step = 0;                  // the step killed in
  std::vector<std::string> faults;
  int temporariesLeft = 0;       // temporary files the kill left (a later run must remove them)
  int recoveries = 0;            // 1 when the start after the kill rolled back an unfinished save
};

struct KillStats {
  int kills = 0;
  int inSaveStep = 0;
  int duringSave = 0;
  int temporariesLeft = 0;
  int recoveries = 0;
  int faults = 0;  // runs with a fault
  double seconds = 0;
};

// Opens the journal of `dir` as the next start of a program does, rolling back a save a
// kill cut short; the line that says so, or empty. Throws std::runtime_error when the
// start would fail.
std::string Recover(const std::string& dir);

class KillRunner {
 public:
  // Prepares the game in a directory under `workDir` and makes the learning run.
  // Throws std::runtime_error when the script does not run through.
  KillRunner(const std::string& scriptName, const std::string& binDir, const std::string& workDir);

  const KillScript& Script() const { return script_; }
  KillOutcome RunOnce(std::uint64_t seed);

 private:
  // Runs the whole script without a kill; false (with the reason) when a step never
  // shows its text.
  bool RunThrough(std::string& why, bool learn);
  // The trigger for a kill in step `step`, which starts now.
  KillTrigger ChooseTrigger(std::size_t step, const PtyProgram& program, std::mt19937_64& random) const;
  // Microseconds from a step's keys to a deadline kill in it.
  double KillDelay(std::size_t step, std::mt19937_64& random) const;

  std::string binary_;
  std::unique_ptr<randomkeys::PreparedGame> game_;
  KillScript script_;
  GameHistory history_;
  std::vector<std::uint64_t> stepBytes_;
  std::vector<Clock::duration> stepTimes_;
  std::vector<std::vector<Clock::duration>> stepOutputTimes_;  // from the step's keys on
  std::vector<std::uint64_t> stepCalls_;  // system calls entered, where tracing works
  std::vector<int> saveSteps_;
};

// `count` kill runs with seeds `firstSeed`, `firstSeed` + 1 ...; each fault is printed
// with the seed that replays its run (TARN_SEED).
KillStats RunKills(KillRunner& runner, std::uint64_t firstSeed, int count);

// How long a step may take before the run counts as stuck; longer under the sanitizers.
std::chrono::milliseconds StepLimit();

}  // namespace kills
