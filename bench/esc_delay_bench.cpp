// esc_delay_bench: what the Esc delay costs and what it buys, measured with the terminal
// backend reading a real pseudo-terminal while a relay thread types into it with real
// pauses (so it takes a minute or two).
//
//   1. A lone Esc: the time from its byte reaching the terminal to ReadKey returning it,
//      and the CPU the backend used while it waited. This is what the sysop feels after
//      pressing Esc.
//   2. F1 (ESC O P) cut in two with a fixed gap between the pieces: read as F1, or as Esc
//      plus letters?
//   3. F1 over a jittery link: the terminal sends the two pieces together, the link
//      delays each by a base time plus a random jitter (normal, clipped at zero) and
//      delivers them in order, as TCP does. The share of presses read as F1, and the
//      gaps the link made (95th percentile and largest).
//
//   esc_delay_bench [TRIALS]   (TRIALS presses for each jitter; 60 if not given)
#include <pty.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "console/terminal/esc_delay.h"
#include "console/terminal/terminal_backend.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using console::KeyEvent;
using console::terminal::TerminalBackend;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double CpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

// A pseudo-terminal with the backend on its slave side, reading keys with the given
// ESCDELAY; the bench types on the master side.
class Terminal {
 public:
  explicit Terminal(int escDelayMs) {
    if (openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) std::exit(1);
    setenv("ESCDELAY", std::to_string(escDelayMs).c_str(), 1);
    backend_ = std::make_unique<TerminalBackend>(slave_, slave_);
    backend_->TakeScreen();
    drain_ = std::thread([this] {  // the backend's output, read so that it never blocks
      char buffer[4096];
      while (read(master_, buffer, sizeof buffer) > 0) {
      }
    });
  }
  ~Terminal() {
    backend_.reset();
    close(slave_);
    drain_.join();
    close(master_);
  }
  void Type(const std::string& bytes) { [[maybe_unused]] auto n = write(master_, bytes.data(), bytes.size()); }
  TerminalBackend& Backend() { return *backend_; }

 private:
  int master_ = -1, slave_ = -1;
  std::unique_ptr<TerminalBackend> backend_;
  std::thread drain_;
};

// Types ESC, waits `gap`, types "OP"; true when the backend read F1, false when it read
// Esc and the letters.
bool SplitF1ReadsAsF1(Terminal& terminal, Clock::duration gap) {
  std::thread relay([&] {
    terminal.Type("\x1b");
    std::this_thread::sleep_for(gap);
    terminal.Type("OP");
  });
  const auto key = terminal.Backend().ReadKey(true);
  const bool f1 = key == KeyEvent::Extended(console::scan::kF1);
  if (!f1) {
    terminal.Backend().ReadKey(true);
    terminal.Backend().ReadKey(true);
  }
  relay.join();
  return f1;
}

void LoneEsc(const std::vector<int>& delays) {
  std::printf("Lone Esc: time from its byte to the key, over 10 presses (and CPU used)\n");
  std::printf("  ESCDELAY   median     max     CPU while waiting\n");
  for (int delay : delays) {
    Terminal terminal(delay);
    std::vector<double> waits;
    const double cpuBefore = CpuMs();
    for (int i = 0; i < 10; ++i) {
      Clock::time_point typed;
      std::thread relay([&] {
        std::this_thread::sleep_for(milliseconds(5));  // the backend is waiting by then
        typed = Clock::now();
        terminal.Type("\x1b");
      });
      terminal.Backend().ReadKey(true);
      const auto read = Clock::now();
      relay.join();
      waits.push_back(Ms(read - typed));
    }
    const double cpu = CpuMs() - cpuBefore;
    std::sort(waits.begin(), waits.end());
    std::printf("  %5d ms  %6.1f ms %6.1f ms  %5.1f ms in all\n", delay, waits[waits.size() / 2], waits.back(), cpu);
  }
}

void FixedGaps(const std::vector<int>& delays, const std::vector<int>& gaps) {
  std::printf("\nF1 cut in two: read as F1 (+) or as Esc O P (-), by the gap between the pieces\n");
  std::printf("  ESCDELAY ");
  for (int gap : gaps) std::printf("%5d", gap);
  std::printf("  ms gap\n");
  for (int delay : delays) {
    Terminal terminal(delay);
    std::printf("  %5d ms ", delay);
    for (int gap : gaps) std::printf("%5s", SplitF1ReadsAsF1(terminal, milliseconds(gap)) ? "+" : "-");
    std::printf("\n");
  }
}

void JitteryLink(const std::vector<int>& delays, const std::vector<int>& jitters, int trials) {
  std::printf("\nF1 over a link with 50 ms delay and normal jitter, pieces in order: share read as F1\n");
  std::printf("  jitter   gap p95   gap max ");
  for (int delay : delays) std::printf(" %4d ms", delay);
  std::printf("   (ESCDELAY)\n");
  for (int jitter : jitters) {
    std::mt19937 random(20261218u + static_cast<unsigned>(jitter));
    std::normal_distribution<double> late(50.0, jitter);
    std::vector<double> gaps;
    for (int i = 0; i < trials; ++i) {
      const double first = std::max(0.0, late(random));
      const double second = std::max(first, std::max(0.0, late(random)));  // in order
      gaps.push_back(second - first);
    }
    std::vector<double> sorted = gaps;
    std::sort(sorted.begin(), sorted.end());
    std::printf("  %4d ms  %6.1f ms %6.1f ms", jitter, sorted[sorted.size() * 95 / 100], sorted.back());
    for (int delay : delays) {
      Terminal terminal(delay);
      int f1 = 0;
      for (double gap : gaps)
        f1 += SplitF1ReadsAsF1(terminal, std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(gap)));
      std::printf(" %6.1f%%", 100.0 * f1 / trials);
    }
    std::printf("\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int trials = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
  const std::vector<int> delays = {30, 50, 100, 150, 200};
  std::printf("Esc delay: built-in default %d ms, ESCDELAY capped at %d ms\n\n",
              static_cast<int>(console::terminal::kDefaultEscDelay.count()),
              static_cast<int>(console::terminal::kMaxEscDelay.count()));
  LoneEsc(delays);
  FixedGaps(delays, {5, 20, 40, 60, 80, 95, 120, 160});
  JitteryLink(delays, {5, 10, 20, 30, 40}, trials);
  return 0;
}
