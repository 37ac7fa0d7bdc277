// The editor framework of the toolkit: the field table and its runner, the bridge from a
// record field to an entry routine, the panel layout rule, the menu-panel table, the
// scoped 50-row mode, the paging pause and the record-number prompt.
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>

#include "console/console.h"
#include "console/scripted_backend.h"
#include "gamedata/record_layout.h"
#include "wardesk/toolkit/toolkit.h"

namespace wardesk {
namespace {

// A small record with one field of each width, a copy byte and a text.
struct SampleRecord {
  // The fields fill bytes 0 to 14 without overlapping. The name has its length byte at 9 and five
  // characters at 10 to 14, and byte 15 belongs to no field. The braces zero the array, so a fresh
  // record shows an empty name and zeros.
  std::array<std::uint8_t, 16> bytes{};
  static constexpr gamedata::NumberField<SampleRecord, std::uint8_t> kByte{"Byte", 0};
  static constexpr gamedata::NumberField<SampleRecord, std::uint8_t> kByteCopy{"ByteCopy", 1};
  static constexpr gamedata::NumberField<SampleRecord, std::int16_t> kInteger{"Integer", 2};
  static constexpr gamedata::NumberField<SampleRecord, std::int32_t> kLong{"Long", 4};
  static constexpr gamedata::NumberField<SampleRecord, std::uint8_t> kFlag{"Flag", 8};
  static constexpr gamedata::TextField<SampleRecord> kName{"Name", 9, 5};
};

// The session holds a reference to the fixture's UiState but its own record, so a command run
// through it sets the same dataChanged flag that the tests read from ui.
struct SampleSession {
  using Record = SampleRecord;
  UiState& ui;
  SampleRecord record;
  int customRuns = 0;
};

// Reads no key and leaves the record alone, so the counter is the only trace of a custom row
// having run.
void CountRun(SampleSession& session) { ++session.customRuns; }

// Row order matters: the tests count a row's place from 0 to find its page and line. As the table
// is constexpr, a range that Number or Text rejects by throwing stops the build here.
constexpr std::array<FieldRow<SampleSession>, 6> kSampleTable = {{
    {"byte", 'A', "Byte ]: ",
     Number(SampleRecord::kByte, 1, 99, "Byte (1..99)", "Byte")
         .AlsoInto(SampleRecord::kByteCopy, CopyRule::kWhenChanged)},
    {"integer", 'B', "Integer ]: ", Number(SampleRecord::kInteger, -10, 99, "Integer", "Integer")},
    {"long", 'C', "Long ]: ", Number(SampleRecord::kLong, 0, 2000000, "Long", "Long")},
    {"flag", 'D', "Flag ]: ", Flip(SampleRecord::kFlag)},
    {"name", 'E', "Name ]: ", Text(SampleRecord::kName, "Name", 5, true)},
    {"custom", 'F', "Custom ]: ", Custom<SampleSession>{&CountRun},
     [](const SampleSession& s) { return std::to_string(s.customRuns); }},
}};

class FrameworkTest : public ::testing::Test {
 protected:
  FrameworkTest() : con(backend), ui(con) {
    ui.tallScreen = false;
    con.ClrScr();
  }
  // The keys are queued before the command starts, because it reads them from the script while it
  // runs. The lookup result is dereferenced unchecked, so the key must be one of the table's. Keys
  // a command leaves unread stay queued for the next one.
  void Run(char key, const std::string& keys) {
    backend.AddKeys(keys);
    RunFieldCommand(session, *FindFieldRow<SampleSession>(kSampleTable, static_cast<std::uint8_t>(key)));
  }

  // Declaration order is construction order: the console is built on the backend, ui on the
  // console, and session refers to ui. Moving one above what it depends on would hand over an
  // object not yet built.
  console::ScriptedBackend backend;
  console::Console con;
  UiState ui;
  SampleSession session{ui, {}, 0};
};

TEST_F(FrameworkTest, TableGivesKeysAndDispatch) {
  EXPECT_EQ(FieldKeys<SampleSession>(kSampleTable), "ABCDEF");
  EXPECT_EQ(FindFieldRow<SampleSession>(kSampleTable, 'Z'), nullptr);
  Run('F', "");
  Run('F', "");
  EXPECT_EQ(session.customRuns, 2);
}

TEST_F(FrameworkTest, NumberEntriesLandInTheirFieldBytesOnly) {
  struct Case {
    char key;
    const char* keys;
    std::size_t offset, size;
    std::int64_t expected;
  };
  const Case cases[] = {
      {'A', "\"42\" Enter", 0, 1, 42},
      {'B', "\"-10\" Enter", 2, 2, -10},
      {'C', "\"2000000\" Enter", 4, 4, 2000000},
  };
  for (const Case& c : cases) {
    // A fill of 0xEE makes a stray write visible, where zeros could hide the zero high bytes of a
    // small number. It also differs from 42, so entry A counts as a change and writes the copy in
    // byte 1, which the loop therefore exempts.
    session.record.bytes.fill(0xEE);
    const auto before = session.record.bytes;
    Run(c.key, c.keys);
    for (std::size_t i = 0; i < before.size(); ++i) {
      const bool inField = i >= c.offset && i < c.offset + c.size;
      const bool isCopy = c.key == 'A' && i == 1;
      if (!inField && !isCopy) {
        EXPECT_EQ(session.record.bytes[i], before[i]) << c.key << " byte " << i;
      }
    }
    // The spec is built from the case's own offset and size, not taken from SampleRecord, so the
    // read-back checks the byte position as well as the value.
    gamedata::FieldSpec spec{"", static_cast<std::uint16_t>(c.offset),
                             c.size == 1 ? gamedata::FieldKind::kU8
                             : c.size == 2 ? gamedata::FieldKind::kS16 : gamedata::FieldKind::kS32};
    EXPECT_EQ(gamedata::ReadNumber(session.record.bytes, spec), c.expected) << c.key;
  }
}

TEST_F(FrameworkTest, CopyFollowsOnlyAChangedValue) {
  // Value and copy start out different, 12 and 7, so a copy made by mistake would show as 12.
  gamedata::Set(session.record, SampleRecord::kByte, 12);
  gamedata::Set(session.record, SampleRecord::kByteCopy, 7);
  Run('A', "\"12\" Enter");  // the same value: the copy stays
  EXPECT_EQ(gamedata::Get(session.record, SampleRecord::kByteCopy), 7);
  EXPECT_TRUE(ui.dataChanged);
  Run('A', "\"100\" Enter x");  // refused: nothing moves
  EXPECT_EQ(gamedata::Get(session.record, SampleRecord::kByte), 12);
  EXPECT_EQ(backend.TextAt(25, 24, 23), "Invalid entry for Byte!");
  // The notice leaves its key in the queue. Without this read the x would reach the next entry
  // ahead of 13.
  con.ReadKey();  // the key that dismissed the notice
  Run('A', "\"13\" Enter");
  EXPECT_EQ(gamedata::Get(session.record, SampleRecord::kByteCopy), 13);
}

TEST_F(FrameworkTest, ToggleAndTextMarkTheRecordChanged) {
  // A flag of 5 tells a logical flip from a bit flip: any nonzero value turns to 0 and then to 1,
  // while flipping the lowest bit would give 4.
  gamedata::Set(session.record, SampleRecord::kFlag, 5);
  Run('D', "");
  EXPECT_EQ(gamedata::Get(session.record, SampleRecord::kFlag), 0);
  EXPECT_TRUE(ui.dataChanged);
  Run('D', "");
  EXPECT_EQ(gamedata::Get(session.record, SampleRecord::kFlag), 1);

  ui.dataChanged = false;
  gamedata::Set(session.record, SampleRecord::kName, "OLD");
  Run('E', "Enter");  // nothing typed: the text stays, the record counts as changed
  EXPECT_EQ(gamedata::Get(session.record, SampleRecord::kName), "OLD");
  EXPECT_TRUE(ui.dataChanged);
  // Seven letters are typed, and the five that fit the field are stored in capitals.
  Run('E', "\"abcdefg\" Enter");
  EXPECT_EQ(gamedata::Get(session.record, SampleRecord::kName), "ABCDE");
}

// Each refused call breaks one bound: 256 is over a byte's 255, -40000 is under the 16-bit minimum
// of -32768, 5 to 4 is reversed, and 6 characters exceed the name's capacity of 5. The last call
// takes the whole 32-bit range, its minimum written as a subtraction because 2147483648 does not
// fit an int.
TEST_F(FrameworkTest, RangesMustFitTheField) {
  EXPECT_THROW(Number(SampleRecord::kByte, 0, 256, "p", "l"), std::invalid_argument);
  EXPECT_THROW(Number(SampleRecord::kInteger, -40000, 0, "p", "l"), std::invalid_argument);
  EXPECT_THROW(Number(SampleRecord::kByte, 5, 4, "p", "l"), std::invalid_argument);
  EXPECT_THROW(Text(SampleRecord::kName, "p", 6, false), std::invalid_argument);
  EXPECT_NO_THROW(Number(SampleRecord::kLong, -2147483647 - 1, 2147483647, "p", "l"));
}

TEST_F(FrameworkTest, PanelLayoutRule) {
  // First row 6 on the tall screen and 5 on the normal one, 17 rows to a page. Index 33 on page 2
  // gives 5 + (33 - 17) = 21; a row that is not on the requested page gives 0.
  const PanelLayout layout{6, 5, 17, 31, 35};
  struct Case {
    int index;
    bool tall;
    int page;
    int row;
  };
  const Case cases[] = {
      {0, true, 1, 6},   {35, true, 1, 41}, {35, true, 3, 41},  // one page on the tall screen
      {0, false, 1, 5},  {16, false, 1, 21}, {17, false, 1, 0},
      {17, false, 2, 5}, {33, false, 2, 21}, {34, false, 3, 5}, {35, false, 3, 6}, {0, false, 2, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PanelRowFor(layout, c.index, c.tall, c.page), c.row) << c.index << " " << c.tall << " " << c.page;
  }
  // A started page counts as a whole one: 36 rows need 17 + 17 + 2, while 34 fill exactly two
  // pages.
  EXPECT_EQ(PageCount(layout, 36), 3);
  EXPECT_EQ(PageCount(layout, 34), 2);
}

TEST_F(FrameworkTest, FieldPanelDrawsThePageOfTheLayout) {
  // With four rows to a page, A to D take rows 5 to 8, and E and F open page 2 at row 5. The key
  // bracket starts at column 31 and the label at 35; the eleven characters of the label put the
  // value at 46, so column 47 holds the 7 of -7.
  const PanelLayout layout{6, 5, 4, 31, 35};
  gamedata::Set(session.record, SampleRecord::kInteger, -7);
  DrawFieldPanel<SampleSession>(session, kSampleTable, layout, 1);
  con.Flush();
  EXPECT_EQ(backend.TextAt(31, 6, 17), "[B] Integer ]: -7");
  EXPECT_EQ(backend.AttrAt(35, 6) & 0x0F, console::kLightGreen);
  EXPECT_EQ(backend.AttrAt(47, 6) & 0x0F, console::kWhite);
  EXPECT_EQ(backend.TextAt(31, 9, 1), " ");  // E is on page 2
  con.ClrScr();
  DrawFieldPanel<SampleSession>(session, kSampleTable, layout, 2);
  con.Flush();
  EXPECT_EQ(backend.TextAt(31, 5, 13), "[E] Name ]:  ");
  EXPECT_EQ(backend.TextAt(31, 6, 15), "[F] Custom ]: 0");
}

TEST_F(FrameworkTest, MenuPanelItemsByStateAndScreen) {
  // The two numbers are the item's row on the tall and on the normal screen. Both F3 items can
  // share a row because their conditions exclude each other, and TAB has 0 for the tall screen,
  // where it is not drawn.
  constexpr MenuPanelItem items[] = {
      {"F1", "Load", 7, 5, MenuShown::kAlways},
      {"F3", "Make New", 9, 7, MenuShown::kWithoutRecord},
      {"F3", "Delete", 9, 7, MenuShown::kWithRecord},
      {"TAB", "Swap Pages", 0, 15, MenuShown::kWithRecordOnNormalScreen},
  };
  DrawMenuPanelItems(ui, items, false);
  con.Flush();
  EXPECT_EQ(backend.RowText(5), "  [F1]  Load");
  EXPECT_EQ(backend.RowText(7), "  [F3]  Make New");
  EXPECT_EQ(backend.RowText(15), "");
  con.ClrScr();
  DrawMenuPanelItems(ui, items, true);
  con.Flush();
  EXPECT_EQ(backend.RowText(7), "  [F3]  Delete");
  EXPECT_EQ(backend.RowText(15), "  [TAB] Swap Pages");
  ui.tallScreen = true;
  con.ClrScr();
  DrawMenuPanelItems(ui, items, true);
  con.Flush();
  EXPECT_EQ(backend.RowText(9), "  [F3]  Delete");
  EXPECT_EQ(backend.RowText(15), "");
}

TEST_F(FrameworkTest, TallScreenModeIsPutBackOnEveryWayOut) {
  ui.tallScreen = true;
  try {
    // The switch back to 25 rows hangs on the destructor, so it also happens when the exception
    // unwinds this block. The row count is checked after the catch for that reason.
    ScopedTallScreen tall(ui);
    EXPECT_EQ(con.Screen().Rows(), 50);
    throw std::runtime_error("a run-time error");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(con.Screen().Rows(), 25);
  ui.tallScreen = false;
  {
    ScopedTallScreen normal(ui);
    EXPECT_EQ(con.Screen().Rows(), 25);
  }
}

TEST_F(FrameworkTest, PagingPause) {
  // The x is neither answer, so the pause skips it and waits on for Enter.
  backend.AddKeys("x Enter");
  EXPECT_TRUE(ContinuePaging(ui, 38, 21, true));
  EXPECT_EQ(backend.TextAt(38, 21, 29), "[S]top or [ENTER] to continue");
  EXPECT_EQ(backend.AttrAt(38, 21) & 0x0F, console::kLightGreen);
  backend.AddKeys("s");
  EXPECT_FALSE(ContinuePaging(ui, 38, 21, true));
  backend.AddKeys("Enter");
  // With the last argument false there is no choice to stop, and Enter itself returns false, which
  // ends the paging. Both prompts are 29 characters long, so this one covers the other completely.
  EXPECT_FALSE(ContinuePaging(ui, 38, 21, false));
  EXPECT_EQ(backend.TextAt(38, 21, 29), "[ Press [ENTER] to continue ]");
}

TEST_F(FrameworkTest, RecordNumberEntries) {
  using Kind = RecordNumberEntry::Kind;
  struct Case {
    const char* keys;
    Kind kind;
    int number;
  };
  // The call sets no limit, and 100 is the highest number accepted. Leading zeros pass up to three
  // characters, so 007 is 7 but 0007 is refused. Too large a number has its own kind, apart from
  // malformed, zero, negative or empty entries. The 0 in those rows is a filler that is not
  // compared.
  const Case cases[] = {
      {"\"007\" Enter", Kind::kNumber, 7},    {"\"100\" Enter", Kind::kNumber, 100},
      {"\"0007\" Enter", Kind::kRefused, 0},  {"\"abc\" Enter", Kind::kRefused, 0},
      {"\"0\" Enter", Kind::kRefused, 0},     {"\"-3\" Enter", Kind::kRefused, 0},
      {"Enter", Kind::kRefused, 0},           {"\"150\" Enter", Kind::kAboveRange, 0},
      {"\"101\" Enter", Kind::kAboveRange, 0}, {"\"1 2\" Enter", Kind::kRefused, 0},
  };
  for (const Case& c : cases) {
    backend.AddKeys(c.keys);
    const RecordNumberEntry entry = ReadRecordNumber(ui, {.column = 3, .row = 24, .prompt = "Enter User # ]: "});
    EXPECT_EQ(entry.kind, c.kind) << c.keys;
    if (c.kind == Kind::kNumber) {
      EXPECT_EQ(entry.number, c.number) << c.keys;
    }
  }
  con.Flush();
  EXPECT_EQ(backend.RowText(24), "");  // the prompt and the entry are taken off again
}

TEST_F(FrameworkTest, SaveQuestionOnlyWhenChanged) {
  int saves = 0;
  // No key is queued yet, so a question asked here would run out of script and throw.
  OfferToSave(ui, "Save? (Y/N) ]: ", [&] { ++saves; });  // nothing changed: no question
  ui.dataChanged = true;
  backend.AddKeys("n");
  OfferToSave(ui, "Save? (Y/N) ]: ", [&] { ++saves; });
  EXPECT_FALSE(ui.dataChanged);
  ui.dataChanged = true;
  backend.AddKeys("y");
  OfferToSave(ui, "Save? (Y/N) ]: ", [&] { ++saves; });
  // One save after three calls shows that neither the unchanged record nor the n reached the
  // callback, and the empty queue shows that both questions were really asked.
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(backend.KeysLeft(), 0u);
}

}  // namespace
}  // namespace wardesk
