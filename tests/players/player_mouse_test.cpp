// The mouse in the editors, on the 50-row screen and in the 25-row layout: a click on a
// menu item or a field row acts as its key, the wheel as "+" and "-" (Down and Up in a
// list), and mouse reports are on only while the program's screens take them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "console/input_event.h"
#include "tests/players/player_fixture.h"
#include "tests/players/player_session.h"

namespace playertest {
namespace {

using console::MouseEvent;
using Step = std::variant<std::string, MouseEvent>;

MouseEvent Click(int column, int row) { return {MouseEvent::Action::kPress, 1, column, row}; }
MouseEvent Release(int column, int row) { return {MouseEvent::Action::kRelease, 1, column, row}; }
MouseEvent Wheel(bool down) { return {MouseEvent::Action::kPress, down ? 5 : 4, 40, 12}; }

struct Layout {
  const char* name;
  int rows;
  int menuF1Row;    // "[F1] Load Player"
  int fieldARow;    // the field row of key A
  int firstLine;    // the roster's first line
};

class PlayerMouseTest : public PlayerEditorTest, public ::testing::WithParamInterface<Layout> {
 protected:
  // Runs the program through keys and mouse reports in order until it waits for more.
  std::unique_ptr<console::ScriptedBackend> Through(const std::vector<Step>& steps) {
    auto own = std::make_unique<console::ScriptedBackend>();
    own->SetAvailableRows(GetParam().rows);
    for (const Step& step : steps) {
      if (const auto* keys = std::get_if<std::string>(&step)) {
        own->AddKeys(*keys);
      } else {
        own->AddMouse(std::get<MouseEvent>(step));
      }
    }
    EXPECT_THROW(RunEditorSession(dir.Path(), *own, "", {}), console::ScriptExhausted);
    return own;
  }
  std::string Load(int n) const { return "F1 \"" + std::to_string(n) + "\" Enter"; }
  static std::string Header(int n) { return "Player #" + std::to_string(n); }
  static std::string At(const console::ScriptedBackend& shown, int n) {
    return shown.TextAt(35, 2, static_cast<int>(Header(n).size()));
  }
};

TEST_P(PlayerMouseTest, ClicksActAsTheKeysTheyStandOn) {
  const Layout layout = GetParam();
  const int n = PlainPlayer();
  // The main menu's "[P]layer Editor" (row 9), then the editor's "[F1] Load Player".
  auto prompt = Through({"x", Click(8, 9), Release(8, 9), Click(12, layout.menuF1Row)});
  EXPECT_TRUE(prompt->MouseReporting());
  const int promptRow = layout.rows == 50 ? 22 : 24;
  EXPECT_EQ(prompt->TextAt(3, promptRow, 16), "Enter User # ]: ");

  // A click anywhere on a field row, its value too, is its letter: I is Strength.
  const int strengthRow = layout.fieldARow + 8;
  auto entry = Through({"x P " + Load(n), Click(60, strengthRow)});
  EXPECT_NE(entry->RowText(layout.rows == 50 ? 48 : 24).find("Enter new value for Strength (1..99)"),
            std::string::npos);
  // A click on no target, or with another button, does nothing; the keys still work.
  auto nothing = Through({"x P " + Load(n), Click(78, strengthRow), MouseEvent{MouseEvent::Action::kPress, 3, 60,
                                                                               strengthRow}, "I"});
  EXPECT_NE(nothing->RowText(layout.rows == 50 ? 48 : 24).find("Enter new value for Strength"), std::string::npos);
}

TEST_P(PlayerMouseTest, TheWheelStepsPlayersAndMarksRosterLines) {
  const Layout layout = GetParam();
  const int n = PlainPlayer();
  auto plus = Through({"x P " + Load(n) + " +"});
  auto wheeled = Through({"x P " + Load(n), Wheel(true)});
  EXPECT_EQ(wheeled->TextAt(35, 2, 12), plus->TextAt(35, 2, 12));
  EXPECT_NE(At(*wheeled, n), Header(n));
  auto back = Through({"x P " + Load(n), Wheel(true), Wheel(false)});
  EXPECT_EQ(At(*back, n), Header(n));

  // In the roster the wheel moves the mark; Enter loads the marked player.
  auto marked = Through({"x P F2", Wheel(true), Wheel(true)});
  EXPECT_EQ(marked->TextAt(30, layout.firstLine + 1, 1), "\x10");
  auto picked = Through({"x P F2", Wheel(true), Wheel(true), Wheel(false), "Enter"});
  auto pickedByKeys = Through({"x P F2 Down Down Up Enter"});
  EXPECT_EQ(picked->TextAt(35, 2, 12), pickedByKeys->TextAt(35, 2, 12));
  EXPECT_EQ(picked->TextAt(35, 2, 7), "Player ");
}

// Mouse reports go on with the main menu and off again on the way out, normal or not.
TEST_P(PlayerMouseTest, ReportsAreOffOnEveryWayOut) {
  auto title = Through({""});
  EXPECT_FALSE(title->MouseReporting());  // the title screen takes no mouse
  console::ScriptedBackend normal;
  normal.SetAvailableRows(GetParam().rows);
  EXPECT_EQ(RunEditorSession(dir.Path(), normal, "x P Esc Esc", {}), 0);
  EXPECT_FALSE(normal.MouseReporting());
  // A run-time error in an editor: the player file cut short of its control record.
  dir.WriteFile("USERFILE.TN", std::vector<std::uint8_t>{});
  console::ScriptedBackend failed;
  failed.SetAvailableRows(GetParam().rows);
  EXPECT_NE(RunEditorSession(dir.Path(), failed, "x P F1 \"3\" Enter Esc Esc Esc", {}), 0);
  EXPECT_FALSE(failed.MouseReporting());
}

INSTANTIATE_TEST_SUITE_P(Screens, PlayerMouseTest,
                         ::testing::Values(Layout{"Tall", 50, 7, 6, 8}, Layout{"Normal", 25, 5, 5, 7}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace playertest
