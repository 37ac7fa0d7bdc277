#include "console/terminal/terminal_restore.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace console::terminal {

namespace {

constexpr int kFatalSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGSEGV,
                                 SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int kFatalCount = sizeof kFatalSignals / sizeof kFatalSignals[0];

// Plain data only: a signal handler reads it.
struct RestoreState {
  volatile std::sig_atomic_t armed = 0;
  int modesFd = -1;
  bool haveModes = false;
  termios modes{};
  int outputFd = -1;
  char bytes[256] = {};
  std::size_t length = 0;
  bool handlersInstalled = false;
  struct sigaction previous[kFatalCount] = {};
};

RestoreState state;
bool exitHookRegistered = false;

// Async-signal-safe: tcsetattr and write only.
void RestoreNow(bool writeBytes) {
  if (!state.armed) return;
  state.armed = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  if (writeBytes && state.outputFd >= 0) {
    std::size_t done = 0;
    while (done < state.length) {
      ssize_t n = write(state.outputFd, state.bytes + done, state.length - done);
      if (n > 0) {
        done += static_cast<std::size_t>(n);
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else {
        break;
      }
    }
  }
  if (state.haveModes) tcsetattr(state.modesFd, TCSANOW, &state.modes);
}

extern "C" void OnFatalSignal(int signal) {
  const int savedErrno = errno;
  // After a hang-up nobody reads the terminal; writing could block or fail.
  RestoreNow(signal != SIGHUP);
  // The default action: the signal is blocked while this handler runs, so the raised one
  // arrives as the handler returns (a crash simply faults again).
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
  raise(signal);
  errno = savedErrno;
}

extern "C" void RestoreAtExit() { RestoreNow(true); }

void InstallHandlers() {
  if (state.handlersInstalled) return;
  struct sigaction action {};
  action.sa_handler = OnFatalSignal;
  sigemptyset(&action.sa_mask);
  // The other fatal signals wait while one is being handled.
  for (int sig : kFatalSignals) sigaddset(&action.sa_mask, sig);
  for (int i = 0; i < kFatalCount; ++i) {
    sigaction(kFatalSignals[i], nullptr, &state.previous[i]);
    // A signal the program was started to ignore (nohup's SIGHUP) stays ignored.
    if (state.previous[i].sa_handler != SIG_IGN) sigaction(kFatalSignals[i], &action, nullptr);
  }
  state.handlersInstalled = true;
}

void RemoveHandlers() {
  if (!state.handlersInstalled) return;
  for (int i = 0; i < kFatalCount; ++i) sigaction(kFatalSignals[i], &state.previous[i], nullptr);
  state.handlersInstalled = false;
}

}  // namespace

void ArmTerminalRestore(int modesFd, const termios* original, int outputFd,
                        std::string_view restoreBytes) {
  state.armed = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  state.modesFd = modesFd;
  state.haveModes = original != nullptr && modesFd >= 0;
  if (state.haveModes) state.modes = *original;
  state.outputFd = outputFd;
  state.length = std::min(restoreBytes.size(), sizeof state.bytes - 1);
  if (state.length > 0) std::memcpy(state.bytes, restoreBytes.data(), state.length);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  state.armed = 1;
  InstallHandlers();
  if (!exitHookRegistered) {
    exitHookRegistered = std::atexit(RestoreAtExit) == 0;
  }
}

void DisarmTerminalRestore() {
  state.armed = 0;
  RemoveHandlers();
}

bool TerminalRestoreArmed() { return state.armed != 0; }

}  // namespace console::terminal
