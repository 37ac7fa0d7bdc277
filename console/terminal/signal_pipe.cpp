/*
 * Turns window-size, stop and continue signals into bytes on a pipe, so that a loop can read them
 * as input. Installing opens the pipe and saves the previous actions; the handler then writes
 * signal numbers, which TakeLoopSignals drains in order. Removal restores the saved actions but
 * keeps the pipe, so a later install reuses the same descriptor.
 */
#include "console/terminal/signal_pipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace console::terminal {

namespace {

constexpr int kLoopSignals[] = {SIGWINCH, SIGTSTP, SIGCONT};
constexpr int kLoopCount = sizeof kLoopSignals / sizeof kLoopSignals[0];

int pipeRead = -1;
int pipeWrite = -1;
bool installed = false;
struct sigaction previous[kLoopCount] = {};

extern "C" void OnLoopSignal(int signal) {
  // write may change errno, which the interrupted code may be about to read.
  const int savedErrno = errno;
  const unsigned char number = static_cast<unsigned char>(signal);
  // Non-blocking: when the pipe is full the loop has plenty to read already.
  [[maybe_unused]] ssize_t ignored = write(pipeWrite, &number, 1);
  errno = savedErrno;
}

bool OpenPipe() {
  if (pipeRead >= 0) return true;
  int fds[2];
  // The read end must not block either: that ends the loop in TakeLoopSignals once the pipe is
  // drained.
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  pipeRead = fds[0];
  pipeWrite = fds[1];
  return true;
}

struct sigaction LoopAction() {
  struct sigaction action {};
  action.sa_handler = OnLoopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  return action;
}

}  // namespace

void InstallLoopSignals() {
  // A second install would save OnLoopSignal itself as the previous action, losing the one to
  // restore.
  if (installed || !OpenPipe()) return;
  const struct sigaction action = LoopAction();
  for (int i = 0; i < kLoopCount; ++i) sigaction(kLoopSignals[i], &action, &previous[i]);
  installed = true;
}

void RemoveLoopSignals() {
  if (!installed) return;
  for (int i = 0; i < kLoopCount; ++i) sigaction(kLoopSignals[i], &previous[i], nullptr);
  installed = false;
}

int LoopSignalFd() { return pipeRead; }

std::vector<int> TakeLoopSignals() {
  std::vector<int> signals;
  if (pipeRead < 0) return signals;
  unsigned char buffer[64];
  for (;;) {
    ssize_t n = read(pipeRead, buffer, sizeof buffer);
    if (n > 0) {
      signals.insert(signals.end(), buffer, buffer + n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;  // empty (EAGAIN)
    }
  }
  return signals;
}

void StopProcess() {
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  struct sigaction mine {};
  sigaction(SIGTSTP, &fallback, &mine);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  // While blocked, SIGTSTP would only stay pending and raise would return without stopping.
  sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
  raise(SIGTSTP);  // stops here; returns after SIGCONT
  sigaction(SIGTSTP, &mine, nullptr);
}

}  // namespace console::terminal
