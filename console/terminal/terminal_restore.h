#pragma once
// Giving the terminal back where no object is at hand: a fatal signal (SIGTERM, SIGINT,
// SIGHUP, SIGQUIT and the crashes SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL) and exit().
// The backend arms it when it takes the screen and disarms it when it gives it back; a
// fatal signal in between restores the saved modes, writes the restore bytes (except on
// a hang-up: the terminal is gone) and then takes the signal's default action.
#include <termios.h>

#include <string_view>

namespace console::terminal {

// `modesFd` is the terminal whose `original` modes come back (-1: none to restore);
// `restoreBytes` (at most 255 bytes) go to `outputFd`. Installs the fatal-signal handlers
// and, the first time, the exit() hook. Arming again replaces the saved state.
void ArmTerminalRestore(int modesFd, const termios* original, int outputFd,
                        std::string_view restoreBytes);
// Forgets the saved state and puts back the signal handlers found when arming.
void DisarmTerminalRestore();
bool TerminalRestoreArmed();

}  // namespace console::terminal
