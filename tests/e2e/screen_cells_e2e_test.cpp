// The editor's screens in a real terminal (tmux), cell by cell: every glyph, colour and
// blinking that tmux holds matches the frame the editor draws on the scripted console for
// the same keys (but the colours of the panels' borders, which the clock picks). tmux
// erases in colour and repeats, so the renderer's shortest forms are all in play; GNU
// screen does neither, alone or nested with tmux.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/session.h"
#include "console/colours.h"
#include "console/cp437.h"
#include "tests/e2e/tmux_harness.h"
#include "tests/e2e/wardesk_title.h"
#include "tests/support/temp_dir.h"
#include "tools/tarnworld/demo_world.h"
#include "wardesk/shell/editor_program.h"

namespace {

using testsupport::TmuxSession;

// One cell as tmux describes it; colours as ANSI numbers, -1 for the terminal's default.
struct ShownCell {
  char32_t glyph = U' ';
  int foreground = -1, background = -1;
  bool blink = false;
};

// The cells of `capture-pane -e`: its lines with the SGR sequences tmux puts in them.
std::vector<std::vector<ShownCell>> ParseCapture(const std::string& capture) {
  std::vector<std::vector<ShownCell>> rows;
  std::stringstream lines(capture);
  std::string line;
  ShownCell pen;
  while (std::getline(lines, line)) {
    std::vector<ShownCell>& row = rows.emplace_back();
    for (std::size_t i = 0; i < line.size();) {
      const auto lead = static_cast<unsigned char>(line[i]);
      if (lead == 0x1b && i + 1 < line.size() && line[i + 1] == '[') {
        const std::size_t end = line.find('m', i);
        std::stringstream params(line.substr(i + 2, end - i - 2));
        std::string param;
        std::vector<int> codes;
        while (std::getline(params, param, ';')) codes.push_back(param.empty() ? 0 : std::stoi(param));
        if (codes.empty()) codes.push_back(0);
        for (int code : codes) {
          if (code == 0) pen = {};
          else if (code >= 30 && code <= 37) pen.foreground = code - 30;
          else if (code >= 90 && code <= 97) pen.foreground = code - 90 + 8;
          else if (code == 39) pen.foreground = -1;
          else if (code >= 40 && code <= 47) pen.background = code - 40;
          else if (code == 49) pen.background = -1;
          else if (code == 5) pen.blink = true;
          else if (code == 25) pen.blink = false;
          else ADD_FAILURE() << "an attribute the editor never sets: " << code;
        }
        i = end + 1;
        continue;
      }
      const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
      char32_t glyph = length == 1 ? lead : lead & (0x7F >> length);
      for (std::size_t k = 1; k < length; ++k) glyph = (glyph << 6) | (static_cast<unsigned char>(line[i + k]) & 0x3F);
      ShownCell cell = pen;
      cell.glyph = glyph;
      row.push_back(cell);
      i += length;
    }
  }
  return rows;
}

// Up to five cells where tmux shows something else than the frame; empty when none.
std::string Differences(const std::vector<std::vector<ShownCell>>& shown, const console::terminal::Frame& frame) {
  std::ostringstream out;
  int found = 0;
  for (int row = 1; row <= frame.rows; ++row) {
    for (int column = 1; column <= console::ScreenModel::kColumns; ++column) {
      const console::Cell& want = frame.At(column, row);
      const auto& line = shown.size() >= static_cast<std::size_t>(row) ? shown[static_cast<std::size_t>(row - 1)]
                                                                        : std::vector<ShownCell>{};
      const char32_t glyph = console::kCp437ToUnicode[want.ch];
      auto blank = [](char32_t g) { return g == U' ' || g == U'\u00A0'; };
      // tmux leaves out the erased cells at a row's end, and with them their colour.
      const bool captured = line.size() >= static_cast<std::size_t>(column);
      if (!captured && blank(glyph)) continue;
      const ShownCell have = captured ? line[static_cast<std::size_t>(column - 1)] : ShownCell{};
      const int foreground = console::AnsiColour(console::Foreground(want.attr));
      const int background = console::AnsiColour(console::Background(want.attr));
      // The panels' borders take colours drawn at random from the clock: only their glyphs count.
      const bool border = glyph >= U'\u2500' && glyph <= U'\u257F';
      const bool same = blank(glyph) && blank(have.glyph) ? have.background == background
                        : border                           ? have.glyph == glyph
                                                           : have.glyph == glyph && have.foreground == foreground &&
                                                                 have.background == background &&
                                                                 have.blink == console::Blinks(want.attr);
      if (!same && found++ < 5)
        out << "cell " << column << "," << row << ": shows U+" << std::hex << int(have.glyph) << std::dec << " "
            << have.foreground << "/" << have.background << (have.blink ? " blinking" : "") << ", wants U+"
            << std::hex << int(glyph) << std::dec << " " << foreground << "/" << background
            << (console::Blinks(want.attr) ? " blinking" : "") << "\n";
    }
  }
  return out.str();
}

int RunWardesk(console::Console& con) { return wardesk::RunEditor(con, {}); }

// Waits (polling, up to a deadline) until the pane shows `frame`; the differences left at
// the deadline, with the pane, when it never does.
std::string AwaitFrame(TmuxSession& session, const console::terminal::Frame& frame) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (;;) {
    const std::string capture = session.Capture(true, true);
    const std::string differences = Differences(ParseCapture(capture), frame);
    if (differences.empty()) return "";
    if (std::chrono::steady_clock::now() >= deadline) return differences + capture;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// The editor's way through the title, the main menu and the player editor with a player
// loaded, in `session`: each screen, once its text shows, must match the scripted
// console's cell by cell.
void ExpectEditorScreens(TmuxSession& session, const bench::CapturedSession& scripted) {
  ASSERT_TRUE(session.WaitForText("The Editor Utility for Tarnhold Wars")) << session.Capture();
  EXPECT_EQ(AwaitFrame(session, scripted.steps[0].frames.back()), "");  // the title, its sparkle over
  session.SendText("x");
  ASSERT_TRUE(session.WaitForText("Commands Available:")) << session.Capture();
  EXPECT_EQ(AwaitFrame(session, scripted.steps[1].frames.back()), "");

  ASSERT_TRUE(testsupport::LoadPlayerOne(session));
  EXPECT_EQ(AwaitFrame(session, scripted.steps[3].frames.back()), "");

  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForTextGone("Player #1")) << session.Capture();
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForText("Commands Available:")) << session.Capture();
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForExit()) << session.Capture();
  EXPECT_EQ(session.ExitStatus(), 0);
}

bench::CapturedSession ScriptedSession() {
  return bench::CaptureSession(
      {"menu and player", RunWardesk,
       {{"title", ""}, {"main menu", "x"}, {"player editor", "p"}, {"player 1", "F1 \"1\" Enter"},
        {"player put away", "Esc"}, {"main menu again", "Esc"}, {"exit", "Esc"}}});
}

// The keys go to the scripted console and to the real editor in tmux.
TEST(ScreenCellsE2e, EditorScreensMatchTheScriptedFramesCellByCell) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  const bench::CapturedSession scripted = ScriptedSession();
  ASSERT_EQ(scripted.exitCode, 0);

  testsupport::TempDir dir;
  worldgen::WriteDemoWorld(dir.Path(), {});
  TmuxSession::Options options;
  options.workingDirectory = dir.Path();
  options.rows = scripted.steps[3].frames.back().rows;  // the scripted console's height
  TmuxSession session({TARN_WARDESK}, options);
  ExpectEditorScreens(session, scripted);
}

// GNU screen neither repeats nor erases in colour unless told to, and the variables that
// name tmux, xterm and VTE are passed on into it (and those of GNU screen into a tmux
// started in it). The editor in GNU screen alone, in GNU screen started inside tmux, in
// tmux started inside GNU screen, and in GNU screen under xterm's and VTE's variables
// shows the same cells as in tmux alone, seen through an outer tmux that plays the
// terminal.
TEST(ScreenCellsE2e, EditorScreensMatchInGnuScreenAloneAndNestedWithTmux) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  if (!testsupport::OnPath("screen")) GTEST_SKIP() << "GNU screen is not installed";
  const bench::CapturedSession scripted = ScriptedSession();
  ASSERT_EQ(scripted.exitCode, 0);

  testsupport::TempDir dir;
  worldgen::WriteDemoWorld(dir.Path(), {});
  testsupport::TempDir multiplexers;  // GNU screen's sockets (private to their owner), configurations
  std::filesystem::permissions(multiplexers.Path(), std::filesystem::perms::owner_all);
  const std::string screenConfig = multiplexers.Path() + "/screenrc";
  // No start-up message, no status line, and no session left behind when the outer
  // terminal goes away.
  std::ofstream(screenConfig) << "startup_message off\nhardstatus off\nautodetach off\n";
  const std::string innerTmux = multiplexers.Path() + "/inner-tmux";
  std::ofstream(innerTmux + ".conf") << "set -g status off\n";

  struct Way {
    const char* name;
    std::vector<std::string> command;
  };
  const std::vector<std::string> screen = {"screen", "-c", screenConfig};
  auto alone = [&](std::vector<std::string> variables) {
    std::vector<std::string> command = {"env", "-u", "TMUX"};
    command.insert(command.end(), variables.begin(), variables.end());
    command.insert(command.end(), screen.begin(), screen.end());
    return command;
  };
  auto with = [](std::vector<std::string> command, const std::vector<std::string>& more) {
    command.insert(command.end(), more.begin(), more.end());
    return command;
  };
  const std::vector<std::string> innerTmuxCommand = {"tmux", "-S", innerTmux, "-f", innerTmux + ".conf",
                                                     "new-session", "-c", dir.Path()};
  const Way ways[] = {
      {"GNU screen alone", with(alone({}), {TARN_WARDESK})},
      {"GNU screen inside tmux", with(screen, {TARN_WARDESK})},
      {"tmux inside GNU screen", with(with(alone({}), innerTmuxCommand), {TARN_WARDESK})},
      {"GNU screen with xterm's and VTE's variables",
       with(alone({"XTERM_VERSION=XTerm(390)", "VTE_VERSION=7600"}), {TARN_WARDESK})},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    TmuxSession::Options options;
    options.workingDirectory = dir.Path();
    options.rows = scripted.steps[3].frames.back().rows;
    options.environment["SCREENDIR"] = multiplexers.Path();
    TmuxSession session(way.command, options);
    ExpectEditorScreens(session, scripted);
    testsupport::RunPiped("tmux -S '" + innerTmux + "' kill-server 2>/dev/null");  // left by a failure only
  }
}

}  // namespace
