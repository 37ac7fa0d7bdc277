#include "tests/kills/pty_program.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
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

// How long a wait sleeps at most between looks at a traced program's stops.
constexpr auto kTraceLook = std::chrono::milliseconds(1);

// The system calls in which a program waits: for a key, or in a pause.
bool IsWait(long call, long firstArgument) {
  static const std::set<long> kWaits = {SYS_poll, SYS_select, SYS_nanosleep, SYS_clock_nanosleep,
                                        SYS_epoll_wait, SYS_pselect6, SYS_ppoll, SYS_epoll_pwait};
  return kWaits.contains(call) || (call == SYS_read && firstArgument == 0);
}

// What /proc says of an untraced program: busy unless blocked in a wait.
bool BusyByProc(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
  std::string call;
  std::string firstArgument;
  if (!(in >> call) || call == "running") return call == "running";
  in >> firstArgument;
  return !IsWait(std::strtol(call.c_str(), nullptr, 10), std::strtol(firstArgument.c_str(), nullptr, 16));
}

void IgnoreSignal(int) {}

}  // namespace

bool PtyProgram::TracingWorks() {
#if !defined(__x86_64__)
  return false;  // the system call's number is read from x86-64 registers
#endif
  static const bool works = [] {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) == 0 ? 0 : 1);
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }();
  return works;
}

PtyProgram::PtyProgram(const std::string& binary, const std::string& dir, bool traced)
    : traced_(traced && TracingWorks()) {
  if (traced_) {
    // A traced program's stops arrive as SIGCHLD, which wakes the waits below.
    struct sigaction action {};
    action.sa_handler = IgnoreSignal;
    ::sigaction(SIGCHLD, &action, nullptr);
  }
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
    if (traced_ && ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(125);
    ::execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
  ::fcntl(master_, F_SETFD, FD_CLOEXEC);
  if (traced_) {
    int status = 0;
    if (::waitpid(pid_, &status, 0) != pid_ || !WIFSTOPPED(status)) {
      Record(status);
      return;
    }
    // Stopped at the exec: from here on every system call stops it twice.
    ::ptrace(PTRACE_SETOPTIONS, pid_, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    ::ptrace(PTRACE_SYSCALL, pid_, nullptr, nullptr);
  }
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

bool PtyProgram::ServiceStops(const KillTrigger& trigger) {
  while (traced_ && !exitStatus_) {
    int status = 0;
    const pid_t got = ::waitpid(pid_, &status, WNOHANG);
    if (got != pid_) return false;
    if (!WIFSTOPPED(status)) {
      Record(status);
      return false;
    }
    int deliver = WSTOPSIG(status);
    if (deliver == (SIGTRAP | 0x80)) {
      deliver = 0;
      insideCall_ = !insideCall_;
      if (insideCall_) {
        user_regs_struct registers {};
        ::ptrace(PTRACE_GETREGS, pid_, nullptr, &registers);
        lastCall_ = static_cast<long>(registers.orig_rax);
        if (++systemCalls_ >= trigger.atSystemCall) {
          busyWhenKilled_ = !IsWait(lastCall_, static_cast<long>(registers.rdi));
          Kill();
          return true;
        }
      }
    } else if (deliver == SIGTRAP) {
      deliver = 0;
    }
    ::ptrace(PTRACE_SYSCALL, pid_, nullptr, reinterpret_cast<void*>(static_cast<long>(deliver)));
  }
  return false;
}

WaitOutcome PtyProgram::WaitFor(std::string_view text, bool gone, const KillTrigger& trigger,
                                std::chrono::milliseconds limit) {
  const Clock::time_point end = Clock::now() + limit;
  char buffer[4096];
  for (;;) {
    if (ServiceStops(trigger)) return WaitOutcome::kKilled;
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
    if (exitStatus_) return WaitOutcome::kExited;
    Clock::time_point wake = trigger.at ? std::min(end, *trigger.at) : end;
    if (traced_) wake = std::min(wake, now + kTraceLook);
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
      Kill();  // the terminal closed: the program has ended, or is about to
      return WaitOutcome::kExited;
    }
  }
}

void PtyProgram::Kill() {
  if (exitStatus_) return;
  if (!traced_ || !insideCall_) busyWhenKilled_ = BusyByProc(pid_);
  ::kill(pid_, SIGKILL);
  while (!exitStatus_) {
    int status = 0;
    const pid_t got = ::waitpid(pid_, &status, 0);
    if (got < 0 && errno != EINTR) break;
    if (got == pid_ && !WIFSTOPPED(status)) Record(status);
  }
}

void PtyProgram::Record(int status) {
  exitStatus_ = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

}  // namespace kills
