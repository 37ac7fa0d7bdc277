#include "tests/kills/pty_program.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <set>
#include <stdexcept>

namespace kills {

namespace {

// True unless /proc shows the process blocked in a wait: poll, select, a sleep, or a
// read of its terminal.
bool Busy(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
  std::string call;
  std::string firstArgument;
  if (!(in >> call)) return false;
  in >> firstArgument;
  static const std::set<std::string> kWaits = {
      "7",    // poll
      "23",   // select
      "35",   // nanosleep
      "230",  // clock_nanosleep
      "232",  // epoll_wait
      "270",  // pselect6
      "271",  // ppoll
      "281",  // epoll_pwait
  };
  if (kWaits.contains(call)) return false;
  return !(call == "0" && firstArgument == "0x0");  // read(0, ...): waiting for a key
}

}  // namespace

PtyProgram::PtyProgram(const std::string& binary, const std::string& dir) {
  winsize size{};
  size.ws_row = kRows;
  size.ws_col = kColumns;
  pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) throw std::runtime_error("forkpty failed");
  if (pid_ == 0) {
    // The terminal is a plain xterm: nothing from the terminal the tests run in.
    ::setenv("TERM", "xterm-256color", 1);
    for (const char* name : {"TMUX", "STY", "XTERM_VERSION", "VTE_VERSION", "COLUMNS", "LINES"}) ::unsetenv(name);
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    ::execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
  ::fcntl(master_, F_SETFD, FD_CLOEXEC);
}

PtyProgram::~PtyProgram() {
  if (!exitStatus_) Kill();
  ::close(master_);
}

void PtyProgram::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(master_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return;  // the program has gone; the wait that follows says so
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

bool PtyProgram::Shows(std::string_view text) const {
  for (int row = 1; row <= kRows; ++row) {
    if (screen_.RowText(row).find(text) != std::string::npos) return true;
  }
  return false;
}

std::string PtyProgram::ScreenText() const {
  std::string text;
  for (int row = 1; row <= kRows; ++row) text += screen_.RowText(row) + "\n";
  return text;
}

WaitOutcome PtyProgram::WaitFor(std::string_view text, bool gone, const KillTrigger& trigger,
                                std::chrono::milliseconds limit) {
  const Clock::time_point end = Clock::now() + limit;
  char buffer[4096];
  for (;;) {
    if (bytesSeen_ >= trigger.afterBytes) {
      Kill();
      return WaitOutcome::kKilled;
    }
    if (Shows(text) != gone) return WaitOutcome::kSeen;
    const Clock::time_point now = Clock::now();
    if (trigger.at && now >= *trigger.at) {
      Kill();
      return WaitOutcome::kKilled;
    }
    if (now >= end) return WaitOutcome::kTimedOut;
    const Clock::time_point wake = trigger.at ? std::min(end, *trigger.at) : end;
    const auto wait = std::chrono::duration_cast<std::chrono::nanoseconds>(wake - now);
    timespec timeout{static_cast<time_t>(wait.count() / 1'000'000'000), static_cast<long>(wait.count() % 1'000'000'000)};
    pollfd master{master_, POLLIN, 0};
    const int ready = ::ppoll(&master, 1, &timeout, nullptr);
    if (ready < 0 && errno != EINTR) throw std::runtime_error("poll failed");
    if (ready <= 0) continue;
    // Never more than the trigger allows, so that the kill lands after exactly that many.
    const std::uint64_t allowed = std::min<std::uint64_t>(sizeof buffer, trigger.afterBytes - bytesSeen_);
    const ssize_t n = ::read(master_, buffer, static_cast<std::size_t>(allowed));
    if (n > 0) {
      bytesSeen_ += static_cast<std::uint64_t>(n);
      outputTimes_.push_back(Clock::now());
      screen_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)));
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      Reap(true);  // the terminal closed: the program has ended
      return WaitOutcome::kExited;
    }
  }
}

void PtyProgram::Kill() {
  if (exitStatus_) return;
  busyWhenKilled_ = Busy(pid_);
  ::kill(pid_, SIGKILL);
  Reap(true);
}

bool PtyProgram::Reap(bool wait) {
  if (exitStatus_) return true;
  int status = 0;
  pid_t got;
  do got = ::waitpid(pid_, &status, wait ? 0 : WNOHANG);
  while (got < 0 && errno == EINTR);
  if (got != pid_) return false;
  exitStatus_ = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
  return true;
}

}  // namespace kills
