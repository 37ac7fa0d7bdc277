// Measures what each scripted session sends to a terminal, step by step: the bytes of the
// real renderer, the floor no renderer of its kind goes below, and what ncurses sends for
// the same frames, on a terminal of 25 rows and on one of 50. Time is virtual, so the title animation costs no waiting.
#include <cstdio>
#include <exception>
#include <numeric>

#include "bench/ncurses_replay.h"
#include "bench/sessions.h"
#include "bench/step_counters.h"

namespace {

std::size_t Total(const bench::StepBytes& bytes) { return std::accumulate(bytes.begin(), bytes.end(), std::size_t{0}); }

void PrintSession(const bench::Session& session, int terminalRows) {
  const bench::CapturedSession captured = bench::CaptureSession(session, terminalRows);
  const bench::StepBytes renderer = bench::RendererBytes(captured, bench::XtermTraits());
  const bench::StepBytes repeating = bench::RendererBytes(captured, bench::RepeatingXtermTraits());
  const bench::StepBytes plain = bench::RendererBytes(captured, bench::PlainTraits());
  const bench::StepBytes floor = bench::FloorBytes(captured);
  const bench::StepBytes ncurses = bench::NcursesBytes(captured);

  std::size_t frames = 0;
  for (const bench::CapturedStep& step : captured.steps) frames += step.frames.size();
  std::printf("%s, %d-row terminal: %zu frames, exit code %d\n", captured.name.c_str(), terminalRows, frames,
              captured.exitCode);
  std::printf("  %-38s %9s %9s %9s %9s %9s\n", "step", "renderer", "with REP", "plain", "floor", "ncurses");
  for (std::size_t i = 0; i < captured.steps.size(); ++i)
    std::printf("  %-38s %9zu %9zu %9zu %9zu %9zu\n", captured.steps[i].label.c_str(), renderer[i], repeating[i],
                plain[i], floor[i], ncurses[i]);
  std::printf("  %-38s %9zu %9zu %9zu %9zu %9zu\n", "total", Total(renderer), Total(repeating), Total(plain),
              Total(floor), Total(ncurses));
  const auto ratio = [](std::size_t part, std::size_t whole) { return whole == 0 ? 0.0 : double(part) / double(whole); };
  std::printf("  %-38s %9.3f %9.3f %9.3f\n", "to the floor", ratio(Total(renderer), Total(floor)),
              ratio(Total(repeating), Total(floor)), ratio(Total(plain), Total(floor)));
  std::printf("  %-38s %9.3f %9.3f %9.3f\n", "to ncurses", ratio(Total(renderer), Total(ncurses)),
              ratio(Total(repeating), Total(ncurses)), ratio(Total(plain), Total(ncurses)));
}

}  // namespace

int main() {
  std::printf("Terminal bytes per step (80 columns, ncurses as xterm-256color; the floor neither erases nor repeats)\n");
  try {
    for (const int rows : bench::kTerminalHeights)
      for (const bench::Session& session : bench::BenchSessions()) PrintSession(session, rows);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "terminal_output_bench: %s\n", e.what());
    return 1;
  }
  return 0;
}
