#pragma once
// The signals the main loop handles itself: SIGWINCH (the window changed size), SIGTSTP
// (stop requested) and SIGCONT (continued). Their handlers only write the signal's number
// into a self-pipe; the loop polls the pipe's read end beside the keyboard and acts when
// it next waits or draws.
#include <vector>

namespace console::terminal {

// Creates the pipe (once per process) and installs the handlers; RemoveLoopSignals puts
// back the handlers found before.
void InstallLoopSignals();
void RemoveLoopSignals();

// The read end to poll; -1 before the first InstallLoopSignals.
int LoopSignalFd();

// The signals that arrived since the last call, in order; never waits.
std::vector<int> TakeLoopSignals();

// Stops the process as SIGTSTP's default action would, and returns once it is continued.
// The caller has given the terminal back first.
void StopProcess();

}  // namespace console::terminal
