// Reaching a base fast, on a 25-row and a 50-row terminal: a name typed at the load
// prompt, and a base picked from the roster with Up, Down and Enter.
#include <gtest/gtest.h>

#include <string>

#include "tests/bases/base_fixture.h"
#include "tests/bases/base_session.h"

namespace basetest {
namespace {

using gamedata::BaseRecord;

class BaseReachTest : public BaseEditorTest, public ::testing::WithParamInterface<int> {
 protected:
  std::unique_ptr<console::ScriptedBackend> On(const std::string& keys) {
    auto own = std::make_unique<console::ScriptedBackend>();
    own->SetAvailableRows(GetParam());
    EXPECT_THROW(RunEditorSession(dir.Path(), *own, "x B " + keys), console::ScriptExhausted) << keys;
    return own;
  }
  void Rename(int n, const std::string& name) const {
    BaseRecord base = Base(n);
    gamedata::Set(base, BaseRecord::kBaseName, name);
    PutBase(n, base);
  }
  static std::string Shown(int n) { return "Base #" + std::to_string(n); }
};

TEST_P(BaseReachTest, NameAtTheLoadPrompt) {
  const std::vector<int> named = NamedBases();
  ASSERT_GE(named.size(), 3U);
  const int a = named[0], b = named[2];
  Rename(a, "Walrus Point");
  Rename(b, "WALRUS REACH");
  const int width = static_cast<int>(Shown(b).size());
  EXPECT_EQ(On("F1 \"rus rea\" Enter")->TextAt(35, 2, width), Shown(b));
  auto list = On("F1 \"walrus\" Enter");
  EXPECT_EQ(list->TextAt(30, 7, 1), "\x10");
  EXPECT_EQ(list->TextAt(36, 8, 12), "WALRUS REACH");
  EXPECT_EQ(list->TextAt(31, 9, 4), "\xFA\xFA\xFA\xFA");
  EXPECT_EQ(On("F1 \"walrus\" Enter Down Enter")->TextAt(35, 2, width), Shown(b));
  EXPECT_EQ(On("F1 \"walrus\" Enter Enter")->TextAt(35, 2, static_cast<int>(Shown(a).size())), Shown(a));
  // None: what the prompt gives for text that is no number, unchanged.
  const std::string invalid = "Invalid entry for Base Number!";
  EXPECT_EQ(NoticeAt(*On("F1 \"qqzz\" Enter"), invalid), invalid);
}

TEST_P(BaseReachTest, PickFromTheRoster) {
  const std::vector<int> named = NamedBases();
  ASSERT_GE(named.size(), 2U);
  const int width = static_cast<int>(Shown(named[1]).size());
  EXPECT_EQ(On("F2 Down Down Enter")->TextAt(35, 2, width), Shown(named[1]));
  EXPECT_EQ(On("F2 Down Down Up Enter")->TextAt(35, 2, static_cast<int>(Shown(named[0]).size())), Shown(named[0]));
  // No mark moved: S stops with nothing loaded.
  EXPECT_NE(On("F2 S")->TextAt(35, 2, 6), "Base #");
}

// The mouse in the base editor: a click on "[F1] Load Base" or on a field row acts as
// its key, the wheel as "+" and "-".
TEST_P(BaseReachTest, ClicksAndTheWheel) {
  const std::vector<int> named = NamedBases();
  ASSERT_GE(named.size(), 2U);
  using console::MouseEvent;
  const auto through = [&](const std::string& keys, MouseEvent mouse) {
    auto own = std::make_unique<console::ScriptedBackend>();
    own->SetAvailableRows(GetParam());
    own->AddKeys("x B " + keys);
    own->AddMouse(mouse);
    EXPECT_THROW(RunEditorSession(dir.Path(), *own, ""), console::ScriptExhausted);
    return own;
  };
  const auto prompt = through("", {MouseEvent::Action::kPress, 1, 10, 5});
  EXPECT_EQ(prompt->TextAt(1, 24, 34), "Enter the base number to edit  ]: ");
  const std::string loaded = Load(named[0]);
  const auto wheeled = through(loaded, {MouseEvent::Action::kPress, 5, 50, 12});
  EXPECT_EQ(wheeled->TextAt(35, 2, 12), On(loaded + "+")->TextAt(35, 2, 12));
  EXPECT_NE(wheeled->TextAt(35, 2, 12), On(loaded)->TextAt(35, 2, 12));
  // Row 5 of the panel is the base's name (A): a click on its value opens its entry.
  const auto field = through(loaded, {MouseEvent::Action::kPress, 1, 60, 5});
  EXPECT_EQ(field->RowText(24), On(loaded + "A")->RowText(24));
}

INSTANTIATE_TEST_SUITE_P(Screens, BaseReachTest, ::testing::Values(25, 50),
                         [](const auto& param) { return "Rows" + std::to_string(param.param); });

}  // namespace
}  // namespace basetest
