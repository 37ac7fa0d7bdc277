// Which terminals get the cursor shapes, repeat and erase in colour.
#include "console/terminal/terminal_traits.h"

#include <gtest/gtest.h>

namespace console::terminal {
namespace {

TEST(TerminalTraits, OnlyWhereTheTerminalIsKnownToTakeThem) {
  struct Case {
    TerminalEnvironment environment;
    bool cursorShapes, repeat, backgroundErase;
  };
  const Case cases[] = {
      {{"xterm-256color", "", "", "", ""}, true, false, true},            // maybe over ssh: no repeat
      {{"xterm-256color", "", "", "390", ""}, true, true, true},          // xterm itself
      {{"xterm-256color", "", "", "", "7600"}, true, true, true},         // a recent VTE
      {{"xterm-256color", "", "", "", "4002"}, true, false, true},        // an old VTE
      {{"xterm-256color", "", "", "", "76x"}, true, false, true},         // not a version
      {{"tmux-256color", "/tmp/tmux-0/default,1,0", "", "", ""}, true, true, true},
      {{"screen", "/tmp/tmux-0/default,1,0", "", "", ""}, true, true, true},  // tmux calling itself screen
      {{"screen", "", "1234.pts-0.host", "390", ""}, true, false, false},      // GNU screen inside xterm
      {{"linux", "", "", "", ""}, false, false, true},
      {{"vt100", "", "", "", ""}, true, false, false},
      {{"", "", "", "", ""}, true, false, false},
  };
  for (const Case& c : cases) {
    const TerminalTraits traits = TraitsFor(c.environment);
    SCOPED_TRACE(std::string(c.environment.term) + " tmux=" + std::string(c.environment.tmux) +
                 " sty=" + std::string(c.environment.screen) + " xterm=" + std::string(c.environment.xtermVersion) +
                 " vte=" + std::string(c.environment.vteVersion));
    EXPECT_EQ(traits.cursorShapes, c.cursorShapes);
    EXPECT_EQ(traits.repeat, c.repeat);
    EXPECT_EQ(traits.backgroundErase, c.backgroundErase);
  }
}

}  // namespace
}  // namespace console::terminal
