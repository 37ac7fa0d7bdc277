// The wait is a blocking flock(2) that a one-shot timer of this thread interrupts: the
// kernel wakes the waiter when the holder lets go, and nothing spins meanwhile.
#include "fileio/journal_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include "fileio/file_calls.h"
#include "fileio/posix_io.h"
#include "fileio/run_time_error.h"

namespace fileio::journal {

namespace {

constexpr std::size_t kHolderSize = 64;

void IgnoreWake(int) {}

// Waits for the lock at most `wait`: 0 when taken, else the errno (EWOULDBLOCK when the
// wait ran out).
int LockWithin(int fd, std::chrono::milliseconds wait) {
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
  if (errno != EWOULDBLOCK) return errno;
  if (wait.count() <= 0) return EWOULDBLOCK;

  const int wakeSignal = SIGRTMIN + 3;
  struct sigaction wake {};
  wake.sa_handler = &IgnoreWake;  // no SA_RESTART: the signal ends the flock with EINTR
  sigemptyset(&wake.sa_mask);
  struct sigaction previous {};
  ::sigaction(wakeSignal, &wake, &previous);

  sigevent event{};
  event.sigev_notify = SIGEV_THREAD_ID;
  event.sigev_signo = wakeSignal;
  event._sigev_un._tid = static_cast<pid_t>(::syscall(SYS_gettid));
  timer_t timer{};
  int result = EWOULDBLOCK;
  if (::timer_create(CLOCK_MONOTONIC, &event, &timer) == 0) {
    itimerspec when{};
    when.it_value.tv_sec = static_cast<time_t>(wait.count() / 1000);
    when.it_value.tv_nsec = static_cast<long>(wait.count() % 1000) * 1000000L;
    ::timer_settime(timer, 0, &when, nullptr);
    result = ::flock(fd, LOCK_EX) == 0 ? 0 : (errno == EINTR ? EWOULDBLOCK : errno);
    ::timer_delete(timer);
  }
  ::sigaction(wakeSignal, &previous, nullptr);
  return result;
}

std::string HolderOf(int fd) {
  char text[128] = {};
  const detail::IoResult got = detail::ReadAt(fd, text, sizeof text - 1, 0);
  std::string holder(text, got.done);
  holder = holder.substr(0, holder.find('\n'));
  while (!holder.empty() && (holder.back() == ' ' || holder.back() == '\0')) holder.pop_back();
  return holder.empty() ? "another program" : holder;
}

}  // namespace

DirectoryLock::DirectoryLock(DirectoryLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

DirectoryLock& DirectoryLock::operator=(DirectoryLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

DirectoryLock::~DirectoryLock() { Release(); }

void DirectoryLock::Release() {
  if (fd_ < 0) return;
  calls::Close(fd_);  // closing the last descriptor lets the lock go
  fd_ = -1;
}

int DirectoryLock::Take(const std::string& lockPath, const std::string& program, std::chrono::milliseconds wait,
                        DirectoryLock& lock, std::string& message) {
  lock.Release();
  const int fd = calls::Open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    const int number = RunTimeErrorFromErrno(errno, IoDirection::kOpen, lockPath);
    message = "cannot open the journal's lock file " + lockPath;
    return number;
  }
  if (const int err = LockWithin(fd, wait); err != 0) {
    message = err == EWOULDBLOCK
                  ? "the game directory is in use by " + HolderOf(fd) + "; try again when it has finished"
                  : "cannot lock " + lockPath;
    calls::Close(fd);
    return err == EWOULDBLOCK ? error::kAccessDenied : RunTimeErrorFromErrno(err, IoDirection::kOpen, lockPath);
  }
  // Padded to a fixed size and never cut, so that the file keeps its block and the lock
  // can be taken on a full disk.
  std::string holder = program + " (pid " + std::to_string(::getpid()) + ")";
  holder.resize(std::max<std::size_t>(holder.size() + 1, kHolderSize), ' ');
  holder.back() = '\n';
  if (detail::WriteAt(fd, holder.data(), holder.size(), 0).done != holder.size()) {
    const int number = RunTimeErrorFromErrno(errno, IoDirection::kWrite, lockPath);
    message = "cannot write the journal's lock file " + lockPath;
    calls::Close(fd);
    return number;
  }
  lock.fd_ = fd;
  return 0;
}

}  // namespace fileio::journal
