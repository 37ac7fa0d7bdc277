#pragma once
// The one-writer lock of a game directory: flock(2) on a lock file in the journal's
// folder. A second program waits for it a bounded time (blocked in the kernel, not
// polling), then gives up and names the holder, which writes its program name and pid
// into the file.
#include <chrono>
#include <string>

namespace fileio::journal {

class DirectoryLock {
 public:
  DirectoryLock() = default;
  DirectoryLock(DirectoryLock&& other) noexcept;
  DirectoryLock& operator=(DirectoryLock&& other) noexcept;
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;
  ~DirectoryLock();  // releases the lock

  // Takes the lock on `lockPath` for `program`, waiting at most `wait`. 0, or the
  // run-time error number with `message` saying why (who holds it).
  static int Take(const std::string& lockPath, const std::string& program, std::chrono::milliseconds wait,
                  DirectoryLock& lock, std::string& message);

  bool Held() const { return fd_ >= 0; }
  void Release();

 private:
  int fd_ = -1;
};

}  // namespace fileio::journal
