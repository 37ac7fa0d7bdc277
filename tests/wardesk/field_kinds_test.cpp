// The kinds of field row beyond the plain entries, the menu command table, and the record
// walks of the toolkit, on a small record and the scripted console.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/scripted_backend.h"
#include "wardesk/toolkit/toolkit.h"

namespace wardesk {
namespace {

// Three places of an X and a Y each, interleaved, a byte that must stay below 50 while
// the flag is set, and a flag.
struct PlaceRecord {
  // X takes bytes 0, 2 and 4, Y takes bytes 1, 3 and 5, the limited value byte 6 and the flag byte
  // 7. Bytes 8 to 11 belong to no field, so the tests can ask for the name of a byte without an
  // owner.
  std::array<std::uint8_t, 12> bytes{};
  static constexpr gamedata::NumberField<PlaceRecord, std::uint8_t> kX{"X", 0, 3, 2};
  static constexpr gamedata::NumberField<PlaceRecord, std::uint8_t> kY{"Y", 1, 3, 2};
  static constexpr gamedata::NumberField<PlaceRecord, std::uint8_t> kLimited{"Limited", 6};
  static constexpr gamedata::NumberField<PlaceRecord, std::uint8_t> kFlag{"Flag", 7};
};

struct PlaceSession {
  using Record = PlaceRecord;
  // A reference, so that a change marked by a field command shows in the fixture's own ui.
  UiState& ui;
  PlaceRecord record;
  gamedata::ControlRecord control;
};

// Runs when the new value is already in the record. An empty result accepts the entry, a text
// refuses it and becomes the notice: with the flag set, 49 passes and 50 does not.
std::string_view LimitBroken(const PlaceSession& s) {
  return gamedata::Get(s.record, PlaceRecord::kLimited) >= 50 && gamedata::Get(s.record, PlaceRecord::kFlag) != 0
             ? "Too much while flagged!"
             : "";
}

using P = PlaceRecord;
// The order of the rows matters where they share bytes, because a byte is named after the first
// row that covers it. Bytes 2 and 3 belong to "second" although "ys" and "fixed" reach them too,
// and byte 4 falls to "fixed" because no earlier row has it.
constexpr std::array<FieldRow<PlaceSession>, 6> kTable = {{
    {"second", 'A', "Second ]: ",
     Series<P>("Second", true, Number(P::kX, 1, 9, "X of {} (1..9)", "X").Element(2),
               Number(P::kY, 1, 9, "Y of {} (1..9)", "Y").Element(2))},
    {"ys", 'B', "Ys ]: ", ForEachElement(Number(P::kY, 0, 99, "Y #{} (0..99)", "Y"), false)},
    {"limited", 'C', "Limited ]: ", Number(P::kLimited, 0, 99, "Limited", "Limited"), nullptr, &LimitBroken},
    {"flag", 'D', "Flag ]: ", Flip(P::kFlag, false), nullptr, nullptr, {}, true},
    {"prison_map", 'E', "Map ]: ", ControlNumber<P>(gamedata::ControlRecord::kPrisonMap, 1, 3, "Map (1..3)", "Map")},
    {"fixed", 'F', "Fixed ]: ", ReadOnly{"This one is fixed.", P::kX.spec}},
}};

class FieldKindsTest : public ::testing::Test {
 protected:
  FieldKindsTest() : con(backend), ui(con) {
    // Settles the layout: the tests look for prompts and notices on row 24.
    ui.tallScreen = false;
    con.ClrScr();
  }
  void Run(char key, const std::string& keys) {
    backend.AddKeys(keys);
    // The row found is used at once, so the key must be one of the table's letters, A to F.
    RunFieldCommand(session, *FindFieldRow<PlaceSession>(kTable, static_cast<std::uint8_t>(key)));
  }
  console::ScriptedBackend backend;
  console::Console con;
  UiState ui;
  // Declared last because it refers to ui. Its record and control record start out zeroed.
  PlaceSession session{ui, {}, {}};
};

TEST_F(FieldKindsTest, ASeriesAsksEachStepOfItsElementAndMarksTheRecord) {
  Run('A', "\"4\" Enter Enter");
  EXPECT_EQ(gamedata::Get(session.record, P::kX, 2), 4);
  EXPECT_EQ(gamedata::Get(session.record, P::kY, 2), 0);  // empty: kept
  EXPECT_EQ(gamedata::Get(session.record, P::kX, 1), 0);
  EXPECT_EQ(gamedata::Get(session.record, P::kX, 3), 0);
  EXPECT_TRUE(ui.dataChanged);
  // Cleared by hand, so that the next check can only see a mark made by the second run.
  ui.dataChanged = false;
  Run('A', "Enter Enter");  // nothing typed, and still counted as a change
  EXPECT_TRUE(ui.dataChanged);
}

TEST_F(FieldKindsTest, EachElementIsAskedInTurnWithItsNumberInThePrompt) {
  // The third number is typed but not confirmed, so the script runs out inside the third prompt
  // and leaves it on the screen.
  EXPECT_THROW(Run('B', "\"11\" Enter \"22\" Enter \"33\""), console::ScriptExhausted);
  con.Flush();
  // The third prompt is still waiting for Enter: its number is in the prompt.
  EXPECT_NE(backend.RowText(24).find("Y #3 (0..99)"), std::string::npos) << backend.RowText(24);
}

TEST_F(FieldKindsTest, EachElementLandsInItsOwnBytesOnly) {
  Run('B', "\"11\" Enter \"22\" Enter \"33\" Enter");
  EXPECT_EQ(gamedata::Get(session.record, P::kY, 1), 11);
  EXPECT_EQ(gamedata::Get(session.record, P::kY, 2), 22);
  EXPECT_EQ(gamedata::Get(session.record, P::kY, 3), 33);
  // X and Y alternate byte by byte, so a wrong step between the elements would show up in an X.
  for (int place = 1; place <= 3; ++place) EXPECT_EQ(gamedata::Get(session.record, P::kX, place), 0);
  // A byte names the first row that writes it: the Y of place 2 is the series' too.
  EXPECT_EQ(FieldNameAt<PlaceSession>(kTable, 3), "second");
  EXPECT_EQ(FieldNameAt<PlaceSession>(kTable, 5), "ys");  // Y of place 3, after the X
  EXPECT_EQ(FieldNameAt<PlaceSession>(kTable, 4), "fixed");
  // Byte 8 is the first one after the flag, and no row covers it.
  EXPECT_EQ(FieldNameAt<PlaceSession>(kTable, 8), "");
}

TEST_F(FieldKindsTest, ACheckAfterTheEntryRefusesItAndPutsTheRecordBack) {
  Run('C', "\"70\" Enter");  // no flag: allowed
  EXPECT_EQ(gamedata::Get(session.record, P::kLimited), 70);
  // Gives the refused entry a value to go back to that differs from the 70 stored just before.
  gamedata::Set(session.record, P::kLimited, 10);
  gamedata::Set(session.record, P::kFlag, 1);
  Run('C', "\"70\" Enter x");
  EXPECT_NE(backend.RowText(24).find("Too much while flagged!"), std::string::npos);
  // The key that dismisses a notice stays in the queue. It is taken out here, or the next Run
  // would read it as the first key of its entry.
  con.ReadKey();
  EXPECT_EQ(gamedata::Get(session.record, P::kLimited), 10);
  // The highest value the check lets through while the flag is set.
  Run('C', "\"49\" Enter");
  EXPECT_EQ(gamedata::Get(session.record, P::kLimited), 49);
}

TEST_F(FieldKindsTest, AToggleMayLeaveTheRecordUnchangedInTheEditorsEyes) {
  // A flip asks nothing, so the script can be empty.
  Run('D', "");
  EXPECT_EQ(gamedata::Get(session.record, P::kFlag), 1);
  // The row's Flip is declared with false, which keeps it from marking the record as changed.
  EXPECT_FALSE(ui.dataChanged);
}

TEST_F(FieldKindsTest, AControlEntryWritesTheControlRecordOnly) {
  Run('E', "\"3\" Enter");
  EXPECT_EQ(gamedata::Get(session.control, gamedata::ControlRecord::kPrisonMap), 3);
  EXPECT_EQ(session.record.bytes, PlaceRecord{}.bytes);
  // Offsets are counted separately for each target: byte 1 of the control record is the prison
  // map, while byte 1 of the game record is the Y of place 1.
  EXPECT_EQ(FieldNameAt<PlaceSession>(kTable, 1, EntryTarget::kControl), "prison_map");
  EXPECT_EQ(ShownValue(session, kTable[4]), "3");
}

TEST_F(FieldKindsTest, AReadOnlyRowShowsItsNoticeAndIsDrawnGrey) {
  gamedata::Set(session.record, P::kX, 7);
  Run('F', "x");
  EXPECT_NE(backend.RowText(24).find("This one is fixed."), std::string::npos);
  con.ReadKey();
  EXPECT_EQ(session.record.bytes[0], 7);
  EXPECT_FALSE(ui.dataChanged);

  DrawFieldPanel<PlaceSession>(session, kTable, PanelLayout{5, 5, 17, 31, 35}, 1);
  con.Flush();
  // The flag row leaves an empty line above it: rows 5, 6, 7, then 9, 10, 11.
  EXPECT_EQ(backend.TextAt(31, 7, 3), "[C]");
  EXPECT_EQ(backend.TextAt(31, 8, 3), "   ");
  EXPECT_EQ(backend.TextAt(31, 9, 3), "[D]");
  EXPECT_EQ(backend.TextAt(31, 11, 3), "[F]");
  // Column 32 is the letter between the brackets. Row 10, an editable entry, is the counterpart
  // that must not be grey.
  EXPECT_EQ(backend.AttrAt(32, 11) & 0x0F, console::kLightGrey);
  EXPECT_NE(backend.AttrAt(32, 10) & 0x0F, console::kLightGrey);
  EXPECT_EQ(backend.TextAt(35, 11, 10), "Fixed ]: 7");
}

// ---- Menu commands ----

struct MenuSession {
  UiState& ui;
  bool loaded = false;
  // Lists the handlers that ran, in order, so a test can tell a command that was only accepted
  // from one that did its work.
  std::vector<std::string> ran;
  bool Loaded() const { return loaded; }
};

void Load(MenuSession& s) { s.ran.push_back("load"); }
void Erase(MenuSession& s) { s.ran.push_back("erase"); }

// F3 is drawn as a command that needs a record, but its key is accepted at any time. Without a
// record it is therefore dimmed and still runs.
constexpr std::array<MenuCommand<MenuSession>, 3> kMenu = {{
    {keys::kF1, {"F1", "Load", 5, 5, MenuShown::kAlways}, MenuShown::kAlways, &Stay<&Load>},
    {keys::kF3, {"F3", "Erase", 7, 7, MenuShown::kWithRecord}, MenuShown::kAlways, &Stay<&Erase>, true},
    {keys::kEsc, {"ESC", "Quit", 9, 9, MenuShown::kAlways}, MenuShown::kAlways, [](MenuSession&) { return false; }},
}};

TEST_F(FieldKindsTest, AMenuCommandIsDeclaredOnceWithItsHandlerAndDimmedState) {
  MenuSession menu{ui, false, {}};
  EXPECT_EQ(MenuKeys<MenuSession>(ui, kMenu, false).size(), 3u);
  // The result has three cases: true stays in the menu, false leaves it, and no value means that
  // the key belongs to no command. Stay turns a handler that returns nothing into one that answers
  // true.
  EXPECT_EQ(RunMenuCommand<MenuSession>(menu, kMenu, keys::kF3), std::optional<bool>(true));
  EXPECT_EQ(RunMenuCommand<MenuSession>(menu, kMenu, keys::kEsc), std::optional<bool>(false));
  EXPECT_EQ(RunMenuCommand<MenuSession>(menu, kMenu, keys::kF2), std::nullopt);
  EXPECT_EQ(menu.ran, (std::vector<std::string>{"erase"}));

  DrawMenuCommands<MenuSession>(ui, kMenu, false);
  con.Flush();
  EXPECT_EQ(backend.TextAt(kMenuKeyColumn, 7, 4), "[F3]");
  // One column past the opening bracket, where the key's name begins.
  EXPECT_EQ(backend.AttrAt(kMenuKeyColumn + 1, 7) & 0x0F, console::kLightGrey);
  EXPECT_EQ(backend.AttrAt(kMenuLabelColumn, 7) & 0x0F, console::kGreen);
  DrawMenuCommands<MenuSession>(ui, kMenu, true);
  con.Flush();
  EXPECT_EQ(backend.AttrAt(kMenuKeyColumn + 1, 7) & 0x0F, console::kWhite);
  EXPECT_EQ(backend.AttrAt(kMenuLabelColumn, 7) & 0x0F, console::kLightGreen);
}

// ---- Record walks ----

TEST(RecordScanTest, SteppingWrapsAndComesBackToTheStart) {
  const RecordRange range{1, 5};
  std::vector<int> seen;
  const auto onlyOdd = [&](int n) {
    seen.push_back(n);
    return n % 2 == 1;
  };
  // One step up from 5 leaves the range and wraps to 1, which is odd. One step down from 1 wraps
  // to 5 in the same way, and from 3 the walk passes over 4.
  EXPECT_EQ(StepToRecord(range, 5, +1, onlyOdd), 1);
  EXPECT_EQ(StepToRecord(range, 1, -1, onlyOdd), 5);
  EXPECT_EQ(StepToRecord(range, 3, +1, onlyOdd), 5);
  seen.clear();
  // When no record is accepted, the walk goes once round and returns the number it started from,
  // so a caller can't tell this from a match on the start by the result alone.
  EXPECT_EQ(StepToRecord(range, 2, +1,
                         [&](int n) {
                           seen.push_back(n);
                           return false;
                         }),
            2);
  EXPECT_EQ(seen, (std::vector<int>{3, 4, 5, 1, 2}));  // the start is read again at the end
  // The search goes up from the start of the range, so 4 is found before 5. Unlike the walk above,
  // it reports a failure as no value.
  EXPECT_EQ(FindFreeRecord(range, [](int n) { return n >= 4; }), std::optional<int>(4));
  EXPECT_EQ(FindFreeRecord(range, [](int) { return false; }), std::nullopt);
}

TEST_F(FieldKindsTest, AQuestionTakesItsPlaceColourAndExtraNoKeysFromItsOptions) {
  backend.AddKeys("Enter");
  // Enter counts as a no here because alsoNo lists it.
  EXPECT_FALSE(
      AskQuestion(ui, "Sure? ", {.column = 6, .colour = console::kWhite, .alsoNo = keys::KeySet({keys::kEnter})}));
  backend.AddKeys("Y");
  EXPECT_TRUE(AskQuestion(ui, "Sure? ", {}));
  con.Flush();
  EXPECT_EQ(backend.RowText(24), "");  // the row is cleared after the answer
}

}  // namespace
}  // namespace wardesk
