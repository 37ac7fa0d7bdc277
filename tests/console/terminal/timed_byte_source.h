#pragma once
// Keyboard bytes that arrive at set moments on a virtual clock, for the key decoder's
// waits: each piece comes a given gap after the one before. A wait inside a sequence
// moves the clock to the next arrival when it falls within the wait, and by the whole
// wait when it does not; nothing sleeps.
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "console/terminal/byte_source.h"

namespace testsupport {

class TimedByteSource : public console::terminal::ByteSource {
 public:
  struct Piece {
    std::chrono::milliseconds gap;  // after the previous piece arrived (or the start)
    std::string bytes;
  };
  explicit TimedByteSource(std::vector<Piece> pieces) : pieces_(std::move(pieces)) {}

  // The program waits for its next key as long as it takes: the next piece arrives.
  void WaitForKey() {
    if (next_ < pieces_.size()) Arrive();
  }
  bool Exhausted() const { return next_ == pieces_.size() && !HasBuffered(); }
  std::chrono::milliseconds Now() const { return now_; }

 protected:
  void Fill(std::chrono::milliseconds timeout) override {
    if (next_ < pieces_.size() && NextArrival() <= now_ + timeout) {
      Arrive();
    } else {
      now_ += timeout;
    }
  }

 private:
  std::chrono::milliseconds NextArrival() const { return lastArrival_ + pieces_[next_].gap; }
  void Arrive() {
    lastArrival_ = NextArrival();
    if (now_ < lastArrival_) now_ = lastArrival_;
    Append(pieces_[next_++].bytes);
  }

  std::vector<Piece> pieces_;
  std::size_t next_ = 0;
  std::chrono::milliseconds now_{0};
  std::chrono::milliseconds lastArrival_{0};
};

}  // namespace testsupport
