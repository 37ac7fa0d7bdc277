#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <utility>
#include <vector>
#include <stdexcept>

#include "bench/ncurses_replay.h"
#include "bench/sessions.h"
#include "bench/step_counters.h"
#include "console/scripted_backend.h"

namespace {

using console::terminal::Frame;

std::size_t Total(const bench::StepBytes& bytes) { return std::accumulate(bytes.begin(), bytes.end(), std::size_t{0}); }

// Every session of the benchmark on a terminal of 25 rows and on one of 50. On the
// xterm-like terminal ncurses draws for, with REP or without: in all at most the floor,
// no step above ncurses, and at most 0.75 times ncurses in all at 25 rows and for the
// sessions that switch to 50 rows on a 50-row terminal (or the floor, where that is
// above it). There the renderer may go below the floor, which never erases; on a plain
// terminal it erases nothing after the first paint but the rows below a shorter screen,
// is of the floor's kind and never sends less, step by step.
TEST(TerminalBytes, RendererAtTheFloorAndBelowNcurses) {
  struct Terminal {
    const char* name;
    console::terminal::TerminalTraits traits;
    bool ofTheFloorsKind;
  };
  const Terminal terminals[] = {{"xterm-like", bench::XtermTraits(), false},
                                {"xterm-like with REP", bench::RepeatingXtermTraits(), false},
                                {"plain", bench::PlainTraits(), true}};
  for (const int terminalRows : bench::kTerminalHeights)
    for (const bench::Session& session : bench::BenchSessions()) {
      SCOPED_TRACE(session.name + " on " + std::to_string(terminalRows) + " rows");
      const bench::CapturedSession captured = bench::CaptureSession(session, terminalRows);
      EXPECT_EQ(captured.exitCode, 0);
      const bench::StepBytes floor = bench::FloorBytes(captured);
      const bench::StepBytes ncurses = bench::NcursesBytes(captured);
      ASSERT_EQ(floor.size(), session.steps.size());
      EXPECT_GT(Total(floor), 0u);
      bool switches = false;
      for (const bench::CapturedStep& step : captured.steps)
        for (const Frame& frame : step.frames) switches |= frame.rows == 50;
      for (const Terminal& terminal : terminals) {
        SCOPED_TRACE(terminal.name);
        const bench::StepBytes renderer = bench::RendererBytes(captured, terminal.traits);
        ASSERT_EQ(renderer.size(), session.steps.size());
        if (terminal.ofTheFloorsKind) {
          for (std::size_t i = 0; i < renderer.size(); ++i) EXPECT_GE(renderer[i], floor[i]) << session.steps[i].label;
          continue;
        }
        for (std::size_t i = 0; i < renderer.size(); ++i) EXPECT_LE(renderer[i], ncurses[i]) << session.steps[i].label;
        EXPECT_LE(Total(renderer), Total(floor));
        if (terminalRows == 25 || switches) {
          EXPECT_LE(4 * Total(renderer), std::max(3 * Total(ncurses), 4 * Total(floor)));
        }
      }
    }
}

// On a terminal of 50 rows, a step that switches the screen between 25 and 50 rows sends
// no more than the floor: the rows that stay are redrawn as a diff, not afresh.
TEST(TerminalBytes, AHeightSwitchSendsNoMoreThanTheFloor) {
  int switchesSeen = 0;
  for (const bench::Session& session : bench::BenchSessions()) {
    const bench::CapturedSession captured = bench::CaptureSession(session, 50);
    const bench::StepBytes renderer = bench::RendererBytes(captured, bench::XtermTraits());
    const bench::StepBytes floor = bench::FloorBytes(captured);
    int rows = 0;
    for (std::size_t i = 0; i < captured.steps.size(); ++i) {
      bool switched = false;
      for (const Frame& frame : captured.steps[i].frames) {
        switched |= rows != 0 && frame.rows != rows;
        rows = frame.rows;
      }
      if (!switched) continue;
      SCOPED_TRACE(session.name + ", " + captured.steps[i].label);
      ++switchesSeen;
      EXPECT_LE(renderer[i], floor[i]);
    }
  }
  EXPECT_GE(switchesSeen, 6);
}

// A step that changes one field of an editor's record sends about what its changed cells
// need: the field, the prompt row cleared and the cursor hidden. The renderer may skip an
// unchanged blank with a move where the floor rewrites it, and it places the cursor
// before hiding it; half the floor again covers that, while a panel drawn anew does not.
TEST(TerminalBytes, OneFieldChangeSendsWhatItsCellsNeed) {
  int stepsSeen = 0;
  for (const bench::Session& session : bench::BenchSessions()) {
    const bench::CapturedSession captured = bench::CaptureSession(session);
    const bench::StepBytes renderer = bench::RendererBytes(captured, bench::XtermTraits());
    const bench::StepBytes floor = bench::FloorBytes(captured);
    for (std::size_t i = 0; i < session.steps.size(); ++i) {
      if (!session.steps[i].label.ends_with(bench::kOneFieldChange)) continue;
      SCOPED_TRACE(session.name + ", " + session.steps[i].label);
      ++stepsSeen;
      EXPECT_GT(floor[i], 0u);
      EXPECT_LE(floor[i], 160u) << "more cells changed than a field and a prompt row";
      EXPECT_LE(renderer[i], floor[i] + floor[i] / 2);
    }
  }
  EXPECT_GE(stepsSeen, 2);
}

// A program that shows a screen, then a letter for each key it reads.
int LetterPerKey(console::Console& con) {
  con.ClrScr();
  con.Write("ready");
  for (;;) {
    const console::KeyEvent key = con.ReadKey();
    if (!key.extended && key.code == 27) return 3;
    con.WriteChar('*');
  }
}

TEST(TerminalBytes, FramesLandInTheStepOfTheirKeys) {
  const bench::Session session{"letters", LetterPerKey,
                               {{"start", ""}, {"two keys", "a b"}, {"one key", "c"}, {"exit", "Esc"}}};
  const bench::CapturedSession captured = bench::CaptureSession(session);
  EXPECT_EQ(captured.exitCode, 3);
  ASSERT_EQ(captured.steps.size(), 4u);
  auto starsShown = [](const bench::CapturedStep& step) {
    const Frame& last = step.frames.back();
    int stars = 0;
    for (int column = 1; column <= 80; ++column) stars += last.At(column, 1).ch == '*';
    return stars;
  };
  EXPECT_EQ(starsShown(captured.steps[0]), 0);
  EXPECT_EQ(starsShown(captured.steps[1]), 2);
  EXPECT_EQ(starsShown(captured.steps[2]), 3);
  EXPECT_EQ(captured.steps[0].label, "start");
}

TEST(TerminalBytes, StepsWithoutKeysAfterTheFirstAreRejected) {
  const bench::Session keysFirst{"bad", LetterPerKey, {{"start", "a"}, {"exit", "Esc"}}};
  EXPECT_THROW(bench::CaptureSession(keysFirst), std::invalid_argument);
  const bench::Session emptyLater{"bad", LetterPerKey, {{"start", ""}, {"nothing", ""}, {"exit", "Esc"}}};
  EXPECT_THROW(bench::CaptureSession(emptyLater), std::invalid_argument);
  const bench::Session tooFewKeys{"short", LetterPerKey, {{"start", ""}, {"a", "a"}}};
  EXPECT_THROW(bench::CaptureSession(tooFewKeys), console::ScriptExhausted);
  // A session that stops waiting keeps the frames of its steps.
  bench::Session stopping = tooFewKeys;
  stopping.stopsWaiting = true;
  const bench::CapturedSession captured = bench::CaptureSession(stopping);
  EXPECT_EQ(captured.exitCode, 0);
  ASSERT_EQ(captured.steps.size(), 2u);
  EXPECT_FALSE(captured.steps[1].frames.empty());
}

// The rows on which two frames differ, and on each the columns from the first to the
// last changed cell.
std::vector<std::pair<int, int>> ChangedSpans(const Frame& before, const Frame& after) {
  std::vector<std::pair<int, int>> spans;
  for (int row = 1; row <= after.rows; ++row) {
    int first = 0, last = 0;
    for (int column = 1; column <= 80; ++column) {
      if (before.At(column, row) == after.At(column, row)) continue;
      if (first == 0) first = column;
      last = column;
    }
    if (first != 0) spans.emplace_back(row, last - first + 1);
  }
  return spans;
}

// A highlight move in the tournament program's menus changes two menu lines and sends no
// more than rewriting their changed cells needs: a cursor move and a colour change before
// and after each span (8 and twice 12 bytes at most).
TEST(TerminalBytes, AHighlightMoveSendsNoMoreThanItsTwoMenuLinesNeed) {
  const bench::Session* menus = nullptr;
  for (const bench::Session& session : bench::BenchSessions()) {
    if (session.name == "zuverir menus") menus = &session;
  }
  ASSERT_NE(menus, nullptr);
  const bench::CapturedSession captured = bench::CaptureSession(*menus);
  const bench::StepBytes renderer = bench::RendererBytes(captured, bench::XtermTraits());
  int moves = 0;
  for (std::size_t i = 1; i < captured.steps.size(); ++i) {
    const std::string& label = captured.steps[i].label;
    if (label.rfind("Down:", 0) != 0 && label.rfind("Up:", 0) != 0) continue;
    SCOPED_TRACE(label);
    ++moves;
    ASSERT_FALSE(captured.steps[i].frames.empty());
    const auto spans = ChangedSpans(captured.steps[i - 1].frames.back(), captured.steps[i].frames.back());
    ASSERT_EQ(spans.size(), 2u);
    std::size_t need = 0;
    for (const auto& [row, width] : spans) need += 8 + static_cast<std::size_t>(width) + 2 * 12;
    EXPECT_LE(renderer[i], need);
  }
  EXPECT_EQ(moves, 6);
}

Frame GreyFrame() {
  Frame frame;
  frame.rows = 25;
  frame.cells.assign(25 * 80, console::Cell{});
  return frame;
}

// The replay counts each frame's own bytes on a terminal of 50 rows: a repeated frame
// costs nothing, a single changed letter a few bytes; a switch to 50 rows draws the rows
// that come and keeps those that stay, and one back to 25 rows only blanks the rows that go.
TEST(TerminalBytes, NcursesReplayCountsEachFrame) {
  bench::NcursesReplay replay(50);
  Frame frame = GreyFrame();
  EXPECT_GE(replay.Draw(frame), 7u);  // a clear at least
  EXPECT_EQ(replay.Draw(frame), 0u);
  frame.cells[5 * 80 + 10] = {'Q', console::MakeAttr(console::kYellow, console::kBlue)};
  const std::size_t oneLetter = replay.Draw(frame);
  EXPECT_GT(oneLetter, 1u);
  EXPECT_LT(oneLetter, 60u);
  Frame tall = frame;
  tall.rows = 50;
  for (int i = 0; i < 25 * 80; ++i)
    tall.cells.push_back({static_cast<std::uint8_t>('A' + i % 26), console::MakeAttr(console::kWhite, console::kBlack)});
  const std::size_t rowsThatCome = replay.Draw(tall);
  EXPECT_GE(rowsThatCome, 25u * 80u);
  EXPECT_LT(rowsThatCome, 25u * 80u + 400u);
  EXPECT_LT(replay.Draw(frame), 60u);
}

}  // namespace
