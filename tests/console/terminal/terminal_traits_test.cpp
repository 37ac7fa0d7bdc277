// Which terminals get the cursor shapes, repeat and erase in colour: from the variables
// where they agree, from the terminal's answers where they do not.
#include "console/terminal/terminal_traits.h"

#include <gtest/gtest.h>

#include <string>

#include "console/terminal/terminal_query.h"

namespace console::terminal {
namespace {

// The answers, as the terminals send them.
constexpr const char* kTmuxAnswer = "\x1bP>|tmux 3.3a\x1b\\\x1b[>84;0;0c";
constexpr const char* kScreenAnswer = "\x1b[>83;40900;0c";
constexpr const char* kXtermAnswer = "\x1bP>|XTerm(390)\x1b\\\x1b[>41;390;0c";
constexpr const char* kVteAnswer = "\x1b[>65;7600;1c";
constexpr const char* kOldVteAnswer = "\x1b[>65;4002;1c";
constexpr const char* kOtherAnswer = "\x1b[>1;10;0c";
constexpr const char* kNoAnswer = "";

constexpr const char* kTmux = "/tmp/tmux-0/default,1,0";
constexpr const char* kSty = "1234.pts-0.host";

std::string Describe(const TerminalEnvironment& e) {
  return "TERM=" + std::string(e.term) + " TMUX=" + std::string(e.tmux) + " STY=" + std::string(e.screen) +
         " XTERM_VERSION=" + std::string(e.xtermVersion) + " VTE_VERSION=" + std::string(e.vteVersion) +
         " TARN_TERMINAL=" + std::string(e.chosen);
}

struct Expected {
  bool cursorShapes, repeat, backgroundErase;
};

void ExpectTraits(const TerminalTraits& traits, const Expected& expected) {
  EXPECT_EQ(traits.cursorShapes, expected.cursorShapes);
  EXPECT_EQ(traits.repeat, expected.repeat);
  EXPECT_EQ(traits.backgroundErase, expected.backgroundErase);
}

constexpr Expected kTmuxTraits{true, true, true}, kSafe{true, false, false};

// Where the variables agree, they decide alone, and nothing is asked.
TEST(TerminalTraits, VariablesThatAgreeDecideAlone) {
  struct Case {
    TerminalEnvironment environment;
    Expected traits;
  };
  const Case cases[] = {
      {{"xterm-256color", "", "", "", "", ""}, {true, false, true}},          // maybe over ssh: no repeat
      {{"xterm-256color", "", "", "390", "", ""}, {true, true, true}},        // xterm itself
      {{"xterm-256color", "", "", "", "7600", ""}, {true, true, true}},       // a recent VTE
      {{"xterm-256color", "", "", "", "4002", ""}, {true, false, true}},      // an old VTE
      {{"xterm-256color", "", "", "", "76x", ""}, {true, false, true}},       // not a version
      {{"tmux-256color", kTmux, "", "", "", ""}, kTmuxTraits},
      {{"screen", kTmux, "", "", "", ""}, kTmuxTraits},                       // tmux calling itself screen
      {{"tmux-256color", kTmux, "", "390", "7600", ""}, kTmuxTraits},         // tmux in xterm in VTE
      {{"screen", "", kSty, "", "", ""}, kSafe},                              // GNU screen
      {{"screen.xterm-256color", "", kSty, "390", "7600", ""}, kSafe},        // GNU screen inside xterm, VTE
      {{"linux", "", "", "", "", ""}, {false, false, true}},
      {{"vt100", "", "", "", "", ""}, kSafe},
      {{"", "", "", "", "", ""}, kSafe},
      // The sysop names the terminal: nothing else counts, nothing is asked.
      {{"screen", kTmux, kSty, "", "", "plain"}, kSafe},
      {{"screen", kTmux, kSty, "", "", "screen"}, kSafe},
      {{"screen", kTmux, kSty, "", "", "tmux"}, kTmuxTraits},
      {{"xterm", kTmux, "", "", "", "xterm"}, kTmuxTraits},
      {{"xterm", "", "", "", "", "vte"}, kTmuxTraits},
      {{"xterm", "", "", "", "4002", "vte"}, {true, false, true}},
      {{"xterm", "", "", "", "", "linux"}, {false, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Describe(c.environment));
    EXPECT_FALSE(NeedsQuery(c.environment));
    ExpectTraits(TraitsFor(c.environment), c.traits);
    ExpectTraits(TraitsFor(c.environment, ParseAnswers(kTmuxAnswer)), c.traits);  // an answer changes nothing
  }
}

// Where the variables disagree (nested terminals, su or sudo keeping the environment, a
// multiplexer's TERM over ssh), the innermost terminal's answer decides; without a clear
// answer only the safe traits are used.
TEST(TerminalTraits, TheAnswerDecidesWhereTheVariablesDisagree) {
  struct Case {
    TerminalEnvironment environment;
    const char* answer;
    Expected traits;
  };
  const Case cases[] = {
      // GNU screen started inside tmux: TMUX passed on, screen answers.
      {{"screen", kTmux, kSty, "", "", ""}, kScreenAnswer, kSafe},
      {{"screen.xterm-256color", kTmux, kSty, "", "", ""}, kScreenAnswer, kSafe},
      // tmux started inside GNU screen: STY passed on, tmux answers.
      {{"tmux-256color", kTmux, kSty, "", "", ""}, kTmuxAnswer, kTmuxTraits},
      {{"screen", kTmux, kSty, "", "", ""}, kTmuxAnswer, kTmuxTraits},
      // Either, answering nothing (or too late), or answering unclearly.
      {{"screen", kTmux, kSty, "", "", ""}, kNoAnswer, kSafe},
      {{"screen", kTmux, kSty, "", "", ""}, kOtherAnswer, kSafe},
      {{"screen", kTmux, kSty, "", "", ""}, "\x1bP>|tmux 3.3a\x1b\\\x1b[>83;40900;0c", kSafe},
      // A TERM that is not what the one variable's terminal sets.
      {{"xterm-256color", kTmux, "", "", "", ""}, kXtermAnswer, kTmuxTraits},
      {{"xterm-256color", kTmux, "", "", "", ""}, kNoAnswer, kSafe},
      {{"xterm-256color", "", kSty, "", "", ""}, kScreenAnswer, kSafe},
      {{"xterm-256color", "", kSty, "", "", ""}, kVteAnswer, kTmuxTraits},
      {{"rxvt-unicode-256color", "", "", "390", "", ""}, kNoAnswer, kSafe},
      {{"rxvt-unicode-256color", "", "", "390", "", ""}, kOtherAnswer, kSafe},
      {{"linux", "", "", "390", "", ""}, kNoAnswer, {false, false, false}},
      // xterm and VTE, one started from the other.
      {{"xterm-256color", "", "", "390", "7600", ""}, kXtermAnswer, kTmuxTraits},
      {{"xterm-256color", "", "", "390", "7600", ""}, kOldVteAnswer, {true, false, true}},
      {{"xterm-256color", "", "", "390", "7600", ""}, kVteAnswer, kTmuxTraits},
      // A multiplexer's TERM with neither variable: over ssh, or the variable cleared.
      {{"screen", "", "", "", "", ""}, kTmuxAnswer, kTmuxTraits},
      {{"screen", "", "", "", "", ""}, kScreenAnswer, kSafe},
      {{"tmux-256color", "", "", "", "", ""}, kNoAnswer, kSafe},
      // A name TARN_TERMINAL does not know counts as none.
      {{"screen", kTmux, kSty, "", "", "tmux2"}, kScreenAnswer, kSafe},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Describe(c.environment) + " answer " + std::to_string(std::string(c.answer).size()) + " bytes");
    EXPECT_TRUE(NeedsQuery(c.environment));
    ExpectTraits(TraitsFor(c.environment, ParseAnswers(c.answer)), c.traits);
    // Until the terminal has answered (or where it cannot be asked), the safe traits.
    const TerminalTraits unasked = TraitsFor(c.environment);
    EXPECT_FALSE(unasked.repeat);
    EXPECT_FALSE(unasked.backgroundErase);
  }
}

TEST(TerminalQuery, AnswersAreFoundAmongKeys) {
  const TerminalAnswers tmux = ParseAnswers(std::string("ab\x1b[A") + kTmuxAnswer + "\x1b[>c");
  EXPECT_EQ(tmux.version, "tmux 3.3a");
  EXPECT_EQ(tmux.device, (std::vector<int>{84, 0, 0}));
  const TerminalAnswers screen = ParseAnswers(std::string("\x1b[>x c") + kScreenAnswer);
  EXPECT_FALSE(screen.version);
  EXPECT_EQ(screen.device, (std::vector<int>{83, 40900, 0}));
  const TerminalAnswers cut = ParseAnswers("\x1bP>|XTerm(39\x1b[>41;3");  // not all in yet
  EXPECT_FALSE(cut.version);
  EXPECT_FALSE(cut.device);
}

}  // namespace
}  // namespace console::terminal
