#pragma once
// A scripted session of a program, kept frame by frame for the terminal byte counts. The
// program runs on the scripted console in a fresh demo game directory with virtual time,
// and every frame it presents is kept, grouped into steps: a step is what the program
// shows in answer to the step's keys, from its wait for the first of them to its wait for
// the next step's first key. The first step has no keys: it is what the program shows
// before it first waits.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/terminal/frame.h"

namespace bench {

struct SessionStep {
  std::string label;
  std::string keys;  // in the scripted backend's notation ("x", "Esc", "\"abc\" Enter")
};

struct Session {
  std::string name;
  // Runs the program on `con` in the current directory and returns its exit code.
  std::function<int(console::Console& con)> run;
  std::vector<SessionStep> steps;
  // The program is left waiting for input after the last step, so that its way out is
  // not measured (a session of one screen's moves); otherwise the keys end the program.
  bool stopsWaiting = false;
};

struct CapturedStep {
  std::string label;
  std::vector<console::terminal::Frame> frames;
};

struct CapturedSession {
  std::string name;
  int terminalRows = 50;  // the terminal's height; the program's screen is 25 or 50 rows
  int exitCode = 0;
  std::vector<CapturedStep> steps;
};

// The terminal heights every session is measured at: at 25 rows the program keeps to 25,
// at 50 it switches to 50 rows where it has a screen of them.
inline constexpr int kTerminalHeights[] = {25, 50};

// Runs the session on a terminal of `terminalRows` rows and keeps its frames. Throws std::invalid_argument when the first step
// has keys or a later one has none, and console::ScriptExhausted when the program waits
// for more keys than the session gives it (unless the session stops waiting; its exit
// code is then 0).
CapturedSession CaptureSession(const Session& session, int terminalRows = 50);

// Bytes per step: `drawFrame` is handed every frame of the session in order and returns
// the bytes it took to show it.
using StepBytes = std::vector<std::size_t>;
StepBytes CountPerStep(const CapturedSession& session,
                       const std::function<std::size_t(const console::terminal::Frame&)>& drawFrame);

}  // namespace bench
