// Texts of the tournament program at their rows: the configuration menu from its first
// item, and the warning before initialising and de-initialising line by line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/zuverir/zuverir_fixture.h"

namespace zuvertest {
namespace {

using ScreenRows = ZuverirTest;

TEST_F(ScreenRows, TheConfigurationMenuShowsItsFirstItem) {
  RunUntilOutOfKeys(Script("Enter"));
  EXPECT_EQ(backend.TextAt(7, 6, 13), "Your BBS Name");
}

TEST_F(ScreenRows, TheWarningBeforeAChangeKeepsItsRows) {
  const struct {
    const char* keys;  // from the main menu to the warning
    const char* heading;
  } changes[] = {{"Down Enter", "Initializing Tournament Game:"},
                 {"Down Down Enter", "DE-Initialzing Tournament Game:"}};
  for (const auto& change : changes) {
    SCOPED_TRACE(change.heading);
    backend = console::ScriptedBackend();
    RunUntilOutOfKeys(Script(change.keys));
    const std::vector<std::string> rows = {
        change.heading,
        "",
        "",
        "This program MUST be in your Tarnhold Wars tournament directory,",
        "and you must have already initialized/reset the tournament game.",
        "",
        "If this is NOT the case, press <ESC> now.  If you have done the above,",
        "press <C> to continue.",
        "",
        "<ESC> or <C> :",
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(backend.RowText(static_cast<int>(i) + 1), rows[i]) << "row " << i + 1;
    }
  }
}

}  // namespace
}  // namespace zuvertest
