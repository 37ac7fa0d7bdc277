// The wasteland editor on a demo world: the values screen, every command, saving both
// files, the quit question, and leaving without saving; each followed by the bytes of
// "SHIP.TN" and "CONTROL.TN".
#include <gtest/gtest.h>

#include <memory>

#include "common/name_tables.h"
#include "console/colours.h"
#include "gamedata/control_record.h"
#include "gamedata/news_log.h"
#include "gamedata/ship_record.h"
#include "tests/support/temp_dir.h"
#include "tests/wasteland/wasteland_session.h"
#include "tools/tarnworld/demo_world.h"

namespace wastelandtest {
namespace {

using Bytes = std::vector<std::uint8_t>;
using C = gamedata::ControlRecord;
using S = gamedata::ShipRecord;
using gamedata::Get;
using gamedata::Set;

// Plays whole sessions of the wasteland editor in a temporary demo world and checks both the
// screen and the bytes left in SHIP.TN and CONTROL.TN. Tests prepare the files with PutShip and
// PutControl, then use Run for a session that ends normally, or Stopped for one whose script runs
// out at the screen of interest. Sessions share nothing but the files, so what one saves is where
// the next one starts, and a stopped one leaves them as they were unless its keys saved. NoticeAt
// reads a notice on row 24 from the column where its centring on 36 puts it.
std::string NoticeAt(const console::ScriptedBackend& screen, std::string_view notice) {
  const int length = static_cast<int>(notice.size());
  return screen.TextAt(36 - length / 2, 24, length);
}

class WastelandEditorTest : public ::testing::Test {
 protected:
  WastelandEditorTest() {
    worldgen::WriteDemoWorld(dir.Path(), {});
    // The bytes the editor does not name carry a pattern that must survive every save.
    Bytes ship = dir.ReadFile("SHIP.TN");
    // The pattern gives each byte its own value, 0xAC at offset 12 up to 0xB5 at 21, so bytes that
    // are shifted or swapped show up as well as cleared ones.
    for (int i = 12; i <= 21; ++i) ship[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(0xA0 + i);
    // This single byte lies between the hounds at 22 and the gate at 24, where a write one byte
    // too wide would hit it.
    ship[23] = 0x5A;
    dir.WriteFile("SHIP.TN", ship);
    Bytes control = dir.ReadFile("CONTROL.TN");
    for (int i = 21; i <= 42; ++i) control[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(0x30 + i);
    dir.WriteFile("CONTROL.TN", control);
  }

  S Ship() const { return Read<S>("SHIP.TN"); }
  C Control() const { return Read<C>("CONTROL.TN"); }
  void PutShip(const S& ship) const { dir.WriteFile("SHIP.TN", Bytes(ship.bytes.begin(), ship.bytes.end())); }
  void PutControl(const C& control) const {
    dir.WriteFile("CONTROL.TN", Bytes(control.bytes.begin(), control.bytes.end()));
  }

  // W enters this editor, so keys starts at its values screen. A script that ends normally needs
  // one Esc to leave the editor and another for the main menu, hence the "Esc Esc" in many of
  // them.
  int Run(const std::string& keys) { return RunEditorSession(dir.Path(), backend, "x W " + keys); }
  // Each call gets its own backend, so the screen at the moment the keys ran out can be read
  // afterwards and is not mixed with another session's. A session that ends normally fails the
  // test.
  std::unique_ptr<console::ScriptedBackend> Stopped(const std::string& keys) {
    auto own = std::make_unique<console::ScriptedBackend>();
    EXPECT_THROW(RunEditorSession(dir.Path(), *own, "x W " + keys), console::ScriptExhausted) << keys;
    return own;
  }

  // Offsets at which two images differ.
  static std::vector<int> Differences(const Bytes& before, const Bytes& after) {
    std::vector<int> offsets;
    for (std::size_t i = 0; i < std::max(before.size(), after.size()); ++i) {
      // Offsets past the end of the shorter image count as different, so a file that grew or
      // shrank is noticed too.
      if (i >= before.size() || i >= after.size() || before[i] != after[i]) offsets.push_back(static_cast<int>(i));
    }
    return offsets;
  }

  template <typename Record>
  Record Read(const std::string& name) const {
    const Bytes bytes = dir.ReadFile(name);
    Record record;
    // Copies exactly the record's size from the start of the file, so the file must hold at least
    // that many bytes.
    std::copy_n(bytes.begin(), record.bytes.size(), record.bytes.begin());
    return record;
  }

  testsupport::TempDir dir;
  console::ScriptedBackend backend;
};

TEST_F(WastelandEditorTest, SavedSessionWritesTheChangesAndKeepsTheRest) {
  const Bytes control = dir.ReadFile("CONTROL.TN");
  const Bytes news = dir.ReadFile("FRONTIER.TN");
  S before = Ship();
  // The gate starts at 0 so that the toggle in the scripted session ends at the 1 expected below.
  Set(before, S::kPrisonGate, 0);
  PutShip(before);
  EXPECT_EQ(RunEditorSession(dir.Path(), backend, SavedSessionKeys()), 0);

  // The expected image starts as a copy of the file before the session, so a byte not set here is
  // required to be unchanged.
  S expectedShip = before;
  Set(expectedShip, S::kPrisonHounds, 12);
  Set(expectedShip, S::kPrisonGate, 1);
  Set(expectedShip, S::kLaunchCode, 1, 1);
  Set(expectedShip, S::kLaunchCode, 2, 2);
  // 224 is a stored blank, so with A as 1 and B as 2 the code reads "AB" and three blanks. The
  // index of this field counts from 1.
  for (int k = 3; k <= 5; ++k) Set(expectedShip, S::kLaunchCode, 224, k);
  EXPECT_EQ(Ship().bytes, expectedShip.bytes);
  C expectedControl;
  std::copy(control.begin(), control.end(), expectedControl.bytes.begin());
  // Key items 14, 15 and 16 are the ones the values screen shows as R, B and G.
  Set(expectedControl, C::kCellKeys, 14, 1);
  Set(expectedControl, C::kCellKeys, 15, 2);
  Set(expectedControl, C::kCellKeys, 16, 3);
  EXPECT_EQ(Control().bytes, expectedControl.bytes);

  // The lines of this editor: its start (kind N) and the save, after the change.
  const Bytes now = dir.ReadFile("FRONTIER.TN");
  std::vector<std::string> lines;
  // Starts at the old end of the file, so just the records added by this session are collected,
  // and stops before a record that is not complete.
  for (std::size_t at = news.size(); at + gamedata::kNewsRecordSize <= now.size(); at += gamedata::kNewsRecordSize) {
    gamedata::NewsRecord record;
    std::copy_n(now.begin() + static_cast<std::ptrdiff_t>(at), record.bytes.size(), record.bytes.begin());
    lines.push_back(record.Text());
  }
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[3], "\xFE FUNCTION :[ Editing Wasteland/Control Files");
  EXPECT_EQ(lines[4], "\xFE Wasteland modifications saved to disk");
}

// Changes the sysop declines to save reach neither file, not even when the program
// writes its ship record back at its end.
TEST_F(WastelandEditorTest, LeavingWithoutSavingWritesNothing) {
  const Bytes ship = dir.ReadFile("SHIP.TN");
  const Bytes control = dir.ReadFile("CONTROL.TN");
  EXPECT_EQ(RunEditorSession(dir.Path(), backend, UnsavedSessionKeys()), 0);
  EXPECT_EQ(dir.ReadFile("SHIP.TN"), ship);
  EXPECT_EQ(dir.ReadFile("CONTROL.TN"), control);

  // The quit question; N stays in the editor with the changes.
  auto asked = Stopped("E \"12\" Enter Esc");
  const std::string question = "The current settings have not been saved!  Do you want to quit? (Y/N)  ]: ";
  EXPECT_EQ(asked->TextAt(1, 24, static_cast<int>(question.size())), question);
  EXPECT_EQ(asked->AttrAt(1, 24) & 0x0F, console::kLightRed);
  auto stayed = Stopped("E \"12\" Enter Esc n");
  EXPECT_EQ(stayed->TextAt(35, 10, 19), "Prison Hounds ]: 12");
  // A saved change and a later unsaved one: the file keeps the saved one.
  EXPECT_EQ(Run("E \"12\" Enter F4 E \"13\" Enter Esc y Esc"), 0);
  EXPECT_EQ(Get(Ship(), S::kPrisonHounds), 12);
  // ship was read before any of these sessions, so a difference at the hounds byte alone also
  // shows that the stopped and declined ones wrote nothing.
  EXPECT_EQ(Differences(ship, dir.ReadFile("SHIP.TN")), std::vector<int>{22});
  // Without a change Esc leaves at once.
  EXPECT_EQ(Run("Esc Esc"), 0);
}

TEST_F(WastelandEditorTest, ValuesScreenCellByCell) {
  S ship = Ship();
  // Each row is X, Y and level of one place; the three numbers in a row differ, so exchanged
  // fields would show on the screen.
  const int places[4][3] = {{12, 7, 3}, {2, 29, 1}, {24, 2, 5}, {9, 10, 2}};
  for (int p = 0; p < 4; ++p) {
    Set(ship, S::kPlaceX, static_cast<std::uint8_t>(places[p][0]), p + 1);
    Set(ship, S::kPlaceY, static_cast<std::uint8_t>(places[p][1]), p + 1);
    Set(ship, S::kPlaceLevel, static_cast<std::uint8_t>(places[p][2]), p + 1);
  }
  Set(ship, S::kPrisonHounds, 8);
  Set(ship, S::kPrisonGate, 2);  // only 1 is "Blown"
  Set(ship, S::kMaintenanceDate, 31);
  Set(ship, S::kDaysSinceReset, 999);
  // Three letters in a field of five: the rest is blanks, which is why the line expected below is
  // "ZAP" and two blanks.
  gamedata::SetLaunchCode(ship, "ZAP");
  PutShip(ship);
  C control = Control();
  Set(control, C::kTarnholdItem, 24);
  Set(control, C::kPrisonMap, 3);
  // The ninth cell holds 0, which is none of the three key items. The screen then shows the first
  // letter of that item's name, taken below from the same name table.
  const std::uint8_t keys[9] = {14, 14, 15, 16, 15, 14, 16, 16, 0};
  for (int c = 0; c < 9; ++c) Set(control, C::kCellKeys, keys[c], c + 1);
  const std::int16_t monsters[5] = {11, 120, 300, 42, 77};
  for (int l = 0; l < 5; ++l) Set(control, C::kOracleMonsters, monsters[l], l + 1);
  PutControl(control);

  auto shown = Stopped("");
  EXPECT_EQ(shown->Shown().Rows(), 25);
  EXPECT_EQ(shown->TextAt(50, 2, 25), "  Wasteland Info Editor  ");
  EXPECT_EQ(shown->TextAt(3, 5, 18), "[F4]\xFA\xFASave Changes");
  EXPECT_EQ(shown->TextAt(3, 7, 10), "[ESC]\xFAQuit");
  const std::string noItem(common::NameOf(common::EquipmentNames, 0));
  const struct {
    int row;
    std::string text;
  } lines[] = {
      {5, "[A]\xFA" "Cyclone #1    ]: 12,7,3"},
      {6, "[B]\xFA" "Cyclone #2    ]: 2,29,1"},
      {7, "[C]\xFA" "Oracle Coords ]: 24,2,5"},
      {8, "[D]\xFA" "Aurora Coords ]: 9,10,2"},
      {10, "[E]\xFA" "Prison Hounds ]: 8"},
      {11, "[F]\xFA" "Prison Gate   ]: In Tact"},
      {12, "[G]\xFA" "Maint Date    ]: 31"},
      {13, "[H]\xFA" "Init Days     ]: 999"},
      {15, "[I]\xFA" "Missile Code  ]: ZAP  "},
      {16, "[J]\xFA" "Tarnhold Item ]: Trikorder"},
      {17, "[K]\xFA" "Prison Map #  ]: 3"},
      {18, "[L]\xFA" "Prison Keys   ]: R,R,B,G,B,R,G,G," + noItem.substr(0, 1) + ","},
      {19, "[M]\xFA" "Oracle Talks  ]: 11,120,300,42,77,"},
  };
  for (const auto& line : lines) {
    EXPECT_EQ(shown->TextAt(31, line.row, static_cast<int>(line.text.size())), line.text) << line.row;
    // A line starts at column 31 and its "[A]" and dot take four cells, so the label starts at 35.
    // The label and "]: " take 17 more, which puts the value at 52.
    EXPECT_EQ(shown->AttrAt(35, line.row) & 0x0F, console::kLightGreen) << line.row;
    EXPECT_EQ(shown->AttrAt(52, line.row) & 0x0F, console::kWhite) << line.row;
  }
}

// Every plain entry: above its range refused with its notice and nothing written; in
// range it lands in exactly the bytes of its field, and both files are rewritten with
// the bytes this editor does not name as they were.
TEST_F(WastelandEditorTest, CommandTableWalk) {
  // A key may contain Enters that pass over earlier prompts of a group: "B Enter" skips X and
  // stands at Y. The offsets follow from the layout, such as 3 * 1 + 1 = 4 for Y of the second
  // place and 3 * 3 + 2 = 11 for the level of the fourth.
  const struct {
    std::string key, above, label, inRange;
    std::string rest;  // the other entries of a group, left empty
    std::string file;
    std::vector<int> offsets;
  } rows[] = {
      {"E", "100", "Prison Hounds", "99", "", "SHIP.TN", {22}},
      {"G", "32", "Maintenance Date", "30", "", "SHIP.TN", {25}},
      {"H", "1000", "Start Attack", "998", "", "SHIP.TN", {26, 27}},
      {"J", "46", "Equipment Number", "45", "", "CONTROL.TN", {0}},
      {"K", "4", "Map Number", "2", "", "CONTROL.TN", {1}},
      {"A", "25", "X Coordinate", "23", "Enter Enter ", "SHIP.TN", {0}},
      {"B Enter", "30", "Y Coordinate", "28", "Enter ", "SHIP.TN", {4}},
      {"D Enter Enter", "6", "Map Level", "4", "", "SHIP.TN", {11}},
      {"M", "301", "Monster Number", "299", "Enter Enter Enter Enter ", "CONTROL.TN", {11, 12}},
  };
  // Start values that every in-range entry changes, both bytes of the 16-bit ones.
  S ship = Ship();
  for (int p = 1; p <= 4; ++p) {
    Set(ship, S::kPlaceX, 2, p);
    Set(ship, S::kPlaceY, 2, p);
    Set(ship, S::kPlaceLevel, 1, p);
  }
  Set(ship, S::kPrisonHounds, 1);
  Set(ship, S::kMaintenanceDate, 1);
  // 3 is 0x0003 and the entry 998 is 0x03E6, so both bytes change. A start value with the same
  // high byte would make the offsets come out as 26 alone.
  Set(ship, S::kDaysSinceReset, 3);
  PutShip(ship);
  C control = Control();
  Set(control, C::kTarnholdItem, 1);
  Set(control, C::kPrisonMap, 1);
  // The same choice for the monster: 11 is 0x000B and 299 is 0x012B.
  Set(control, C::kOracleMonsters, 11, 1);
  PutControl(control);
  for (const auto& row : rows) {
    const Bytes shipBefore = dir.ReadFile("SHIP.TN");
    const Bytes controlBefore = dir.ReadFile("CONTROL.TN");
    const std::string& rest = row.rest;
    const std::string above = row.key + " \"" + row.above + "\" Enter ";
    auto refused = Stopped(above);
    const std::string notice = "Invalid entry for " + row.label + "!";
    EXPECT_EQ(NoticeAt(*refused, notice), notice) << row.key;
    // The key that dismisses the notice is not used up and goes on to the next read. The same rest
    // of the script therefore fits this refused run and the accepted one below.
    EXPECT_EQ(Run(above + rest + "F4 Esc Esc"), 0);
    EXPECT_EQ(dir.ReadFile("SHIP.TN"), shipBefore) << row.key;
    EXPECT_EQ(dir.ReadFile("CONTROL.TN"), controlBefore) << row.key;
    EXPECT_EQ(Run(row.key + " \"" + row.inRange + "\" Enter " + rest + "F4 Esc Esc"), 0);
    const Bytes& before = row.file == "SHIP.TN" ? shipBefore : controlBefore;
    EXPECT_EQ(Differences(before, dir.ReadFile(row.file)), row.offsets) << row.key;
    // The file that does not hold the field has to come back byte for byte, although F4 saves the
    // two together.
    EXPECT_EQ(dir.ReadFile(row.file == "SHIP.TN" ? "CONTROL.TN" : "SHIP.TN"),
              row.file == "SHIP.TN" ? controlBefore : shipBefore)
        << row.key;
  }
}

TEST_F(WastelandEditorTest, PlacesAndOracleMonstersCountAsChangedWhateverWasEntered) {
  // Enter alone keeps each value, three for a place and five for the oracle levels, yet Esc still
  // asks: these commands mark a change without comparing old and new.
  for (const std::string keys : {"A Enter Enter Enter", "M Enter Enter Enter Enter Enter"}) {
    auto asked = Stopped(keys + " Esc");
    EXPECT_EQ(asked->TextAt(1, 24, 11), "The current") << keys;
  }
  auto prompt = Stopped("M");
  const std::string text = "Enter the Monster # on Level 1 who reveals the Oracle (11..300) ]:  ]: ";
  EXPECT_EQ(prompt->TextAt(1, 24, static_cast<int>(text.size())), text);
  // After the X entry the command moves straight on to Y, whose prompt names its own range.
  auto place = Stopped("C \"5\" Enter");
  const std::string second = "Enter new value for Y Coordinate of Oracle (2..29) ]: ";
  EXPECT_EQ(place->TextAt(1, 24, static_cast<int>(second.size())), second);
}

TEST_F(WastelandEditorTest, GateToggle) {
  const struct {
    int before, after;
    const char* shown;
  } cases[] = {{2, 0, "In Tact"}, {0, 1, "Blown"}, {1, 0, "In Tact"}, {255, 0, "In Tact"}};
  // The toggle gives 1 for 0 and 0 for anything else, so 2 and 255 become 0 and still read "In
  // Tact". In each case the new value differs from the old, so exactly offset 24 must change.
  for (const auto& c : cases) {
    S ship = Ship();
    Set(ship, S::kPrisonGate, static_cast<std::uint8_t>(c.before));
    PutShip(ship);
    const Bytes before = dir.ReadFile("SHIP.TN");
    const std::string shown = std::string("Prison Gate   ]: ") + c.shown;
    // The stopped sessions do not save, so the gate on disk still has the case's start value when
    // the next session presses F.
    EXPECT_EQ(Stopped("F")->TextAt(35, 11, static_cast<int>(shown.size())), shown) << c.before;
    // The toggle alone counts as a change: Esc asks.
    EXPECT_EQ(Stopped("F Esc")->TextAt(1, 24, 11), "The current") << c.before;
    EXPECT_EQ(Run("F F4 Esc Esc"), 0);
    EXPECT_EQ(Get(Ship(), S::kPrisonGate), c.after) << c.before;
    EXPECT_EQ(Differences(before, dir.ReadFile("SHIP.TN")), std::vector<int>{24}) << c.before;
  }
}

TEST_F(WastelandEditorTest, LaunchCodeBytes) {
  S ship = Ship();
  gamedata::SetLaunchCode(ship, "QWERT");
  PutShip(ship);
  // A stored byte is the capital's character code less 64, kept to 8 bits: A is 65 - 64 = 1, a
  // blank is 32 - 64 = -32 or 224, and "1" is 49 - 64 = -15 or 0xF1. Input beyond five characters
  // is dropped.
  const struct {
    std::string typed;
    std::array<std::uint8_t, 5> stored;
    std::string shown;
  } cases[] = {
      {"\"ab\" ", {1, 2, 224, 224, 224}, "AB   "},
      {"\"zy x\" ", {26, 25, 224, 24, 224}, "ZY X "},
      {"\"vwxyz12\" ", {22, 23, 24, 25, 26}, "VWXYZ"},
      {"\"1@\" ", {0xF1, 0, 224, 224, 224}, "1@   "},
      {"", {17, 23, 5, 18, 20}, "QWERT"},      // empty: kept
      {"\"   \" ", {17, 23, 5, 18, 20}, "QWERT"},  // blanks only: kept
  };
  for (const auto& c : cases) {
    // The case before saved its own code, so the file is put back first; the two cases that keep
    // the code depend on QWERT being there.
    PutShip(ship);
    const Bytes before = dir.ReadFile("SHIP.TN");
    auto prompt = Stopped("I");
    const std::string ask = "Enter the new launch code for the missile silos (5 chars) ]: ";
    EXPECT_EQ(prompt->TextAt(1, 24, static_cast<int>(ask.size())), ask);
    EXPECT_EQ(Stopped("I " + c.typed + "Enter")->TextAt(52, 15, 5), c.shown) << c.typed;
    EXPECT_EQ(Run("I " + c.typed + "Enter F4 Esc Esc"), 0);
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(Get(Ship(), S::kLaunchCode, k), c.stored[static_cast<std::size_t>(k - 1)]) << c.typed;
    // The launch code starts at offset 28, right after the 16-bit day count at 26 and 27. Where
    // the old code is kept there are no differences and the loop does nothing.
    for (int offset : Differences(before, dir.ReadFile("SHIP.TN"))) EXPECT_GE(offset, 28) << c.typed;
  }
}

TEST_F(WastelandEditorTest, KeyColours) {
  C control = Control();
  for (int cell = 1; cell <= 9; ++cell) Set(control, C::kCellKeys, 14, cell);
  Set(control, C::kCellKeys, 0, 9);  // no key item at all: kept by Enter
  PutControl(control);
  const Bytes before = dir.ReadFile("CONTROL.TN");
  // R answers the first cell, so the prompt left on the screen asks about the second, which it
  // calls B.
  auto prompt = Stopped("L R");
  const std::string ask = "Enter the color of key for Prison Cell B (R,G,B)  ]: ";
  EXPECT_EQ(prompt->TextAt(1, 24, static_cast<int>(ask.size())), ask);
  EXPECT_EQ(prompt->AttrAt(1, 24) & 0x0F, console::kWhite);
  // Other keys are not taken: X and 5 are dropped, the next R answers.
  EXPECT_EQ(Run("L B G x 5 R Enter b Enter Enter Enter Enter Enter F4 Esc Esc"), 0);
  // B, G and R set cells 1 to 3, Enter keeps cell 4 and the small b sets cell 5 to 15. Enter keeps
  // the remaining cells, the 0 in the ninth included.
  const std::uint8_t expected[9] = {15, 16, 14, 14, 15, 14, 14, 14, 0};
  for (int cell = 1; cell <= 9; ++cell) EXPECT_EQ(Get(Control(), C::kCellKeys, cell), expected[cell - 1]) << cell;
  // Cell n lies at offset n + 1, so cells 1, 2 and 5 differ. Cell 3 was answered with R but
  // already held 14.
  EXPECT_EQ(Differences(before, dir.ReadFile("CONTROL.TN")), (std::vector<int>{2, 3, 6}));
  // Enter on every cell still counts as a change.
  EXPECT_EQ(Stopped("L Enter Enter Enter Enter Enter Enter Enter Enter Enter Esc")->TextAt(1, 24, 11), "The current");
}

// A settings file that cannot be read is reported on the prompt row; the editor is not
// entered and nothing is written, not even the ship record at the program's end.
TEST_F(WastelandEditorTest, AnUnreadableSettingsFileIsReported) {
  Bytes control = dir.ReadFile("CONTROL.TN");
  // The fixture has just written offsets up to 42, so 20 bytes cut the record short and reading it
  // must fail.
  control.resize(20);
  dir.WriteFile("CONTROL.TN", control);
  const Bytes ship = dir.ReadFile("SHIP.TN");
  const std::string notice = "The wasteland files could not be read (error 100)!";
  auto reported = Stopped("");
  EXPECT_EQ(NoticeAt(*reported, notice), notice);
  EXPECT_EQ(Run("Esc"), 0);  // the notice's key, then the main menu's
  // The short file must stay short: it is neither filled up nor replaced when the program ends.
  EXPECT_EQ(dir.ReadFile("CONTROL.TN"), control);
  EXPECT_EQ(dir.ReadFile("SHIP.TN"), ship);
}

}  // namespace
}  // namespace wastelandtest
