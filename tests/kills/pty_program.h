#pragma once
// A real program in a pseudo-terminal: keys go in through the master side, and every
// byte the program writes is applied to a small terminal screen, so a driver can wait
// for a text to show (or to go) and can kill the program after a chosen number of output
// bytes, at a chosen moment while it waits, or (where the system lets a parent trace its
// child) as it enters a chosen system call, which puts a kill between any two file steps
// of a save.
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/console/terminal/vt_screen.h"

namespace kills {

using Clock = std::chrono::steady_clock;

// When to send SIGKILL while waiting: once the program has written `afterBytes` bytes in
// all, at `at`, or as it enters its system call number `atSystemCall` (counted from its
// start, the first being 1), whichever comes first.
struct KillTrigger {
  std::uint64_t afterBytes = UINT64_MAX;
  std::optional<Clock::time_point> at;
  std::uint64_t atSystemCall = UINT64_MAX;
};

enum class WaitOutcome { kSeen, kKilled, kExited, kTimedOut };

class PtyProgram {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;

  // Whether this system lets a process trace its child (ptrace).
  static bool TracingWorks();

  // Starts `binary` in `dir` on an 80 by 25 xterm-like terminal; `traced`: stopped at
  // every system call, so that they are counted (only where TracingWorks()).
  PtyProgram(const std::string& binary, const std::string& dir, bool traced);
  ~PtyProgram();  // kills the program if it still runs
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  void Send(std::string_view bytes);

  // Reads the program's output until the screen shows `text` (or, with `gone`, no longer
  // shows it), the trigger kills the program, the program ends, or `limit` passes.
  WaitOutcome WaitFor(std::string_view text, bool gone, const KillTrigger& trigger,
                      std::chrono::milliseconds limit);

  void Kill();
  // Whether the program was at work when the kill came (not waiting for a key or in a
  // pause), as its system call told just before.
  bool BusyWhenKilled() const { return busyWhenKilled_; }
  // The exit status (128 + signal for a signal), once the program has ended.
  std::optional<int> ExitStatus() const { return exitStatus_; }

  std::uint64_t BytesSeen() const { return bytesSeen_; }
  std::uint64_t SystemCalls() const { return systemCalls_; }  // entered so far (traced)
  // When output arrived, one entry a read, since the last call. A program writes its
  // screen when it is about to wait or pause, so work (a save's writes) comes just
  // before each of these moments.
  std::vector<Clock::time_point> TakeOutputTimes() { return std::exchange(outputTimes_, {}); }
  bool Shows(std::string_view text) const;
  std::string ScreenText() const;

 private:
  // Resumes every stop of a traced program; true when `trigger` killed it meanwhile.
  bool ServiceStops(const KillTrigger& trigger);
  void Record(int status);

  pid_t pid_ = -1;
  int master_ = -1;
  bool traced_ = false;
  bool insideCall_ = false;   // a traced program stopped at a system call's entry last
  long lastCall_ = -1;        // the number of the system call last entered
  std::uint64_t systemCalls_ = 0;
  std::uint64_t bytesSeen_ = 0;
  std::optional<int> exitStatus_;
  bool busyWhenKilled_ = false;
  std::vector<Clock::time_point> outputTimes_;
  testsupport::VtScreen screen_{kRows, kColumns};
};

}  // namespace kills
