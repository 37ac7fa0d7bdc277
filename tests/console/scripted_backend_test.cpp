// The scripted backend: the key notation, running out of keys, virtual time and the
// shown screen.
#include "console/scripted_backend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace console {
namespace {

// Shorthand for the tables below: a character code here, a scan code for extended keys in the next
// function.
KeyEvent C(std::uint8_t code) { return KeyEvent::Char(code); }
KeyEvent X(std::uint8_t scan) { return KeyEvent::Extended(scan); }

// Turns keys into text such as "x59 c13 ", so a failed comparison can be read. The letter keeps
// apart a scan code and a character with the same number.
std::string Describe(const std::vector<KeyEvent>& keys) {
  std::string text;
  for (const KeyEvent& key : keys) {
    text += (key.extended ? "x" : "c") + std::to_string(key.code) + " ";
  }
  return text;
}

TEST(KeyNotation, ParsesCharactersNamesAndQuotedRuns) {
  struct Case {
    const char* script;
    std::vector<KeyEvent> want;
  };
  // F10 is 68 but F11 jumps to 133. Alt codes follow the key's place on the keyboard (Q is 16, A
  // is 30), Ctrl codes the alphabet (Z is 26). Quotes make "Enter" five letters, and an empty pair
  // adds no key. An é in UTF-8 and the raw byte 0x82 both give 0x82.
  const Case cases[] = {
      {"P F1 \"7\" Enter Esc", {C('P'), X(59), C('7'), C(13), C(27)}},
      {"y Y 7 . \\", {C('y'), C('Y'), C('7'), C('.'), C('\\')}},
      {"Enter Esc Tab Bksp Space", {C(13), C(27), C(9), C(8), C(32)}},
      {"F1 F2 F9 F10 F11 F12", {X(59), X(60), X(67), X(68), X(133), X(134)}},
      {"Home Up PgUp Left Right End Down PgDn Ins Del",
       {X(71), X(72), X(73), X(75), X(77), X(79), X(80), X(81), X(82), X(83)}},
      {"Shift-Tab", {X(15)}},
      {"Alt-Q Alt-P Alt-A Alt-L Alt-Z Alt-M Alt-x",
       {X(16), X(25), X(30), X(38), X(44), X(50), X(45)}},
      {"Ctrl-A Ctrl-C Ctrl-z", {C(1), C(3), C(26)}},
      {"enter ESC f1 pgdn", {C(13), C(27), X(59), X(81)}},  // names ignore case
      {"\"a b\"", {C('a'), C(' '), C('b')}},
      {"\"\" \"Enter\"", {C('E'), C('n'), C('t'), C('e'), C('r')}},
      {"  \tA\n\n B  ", {C('A'), C('B')}},
      {"é \"Köln\" \x82", {C(0x82), C('K'), C(0x94), C('l'), C('n'), C(0x82)}},
      {"", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Describe(ScriptedBackend::ParseKeys(c.script)), Describe(c.want))
        << "script: " << c.script;
  }
}

TEST(KeyNotation, UnknownTokensThrowNamingThemAndAddNothing) {
  // Function keys outside 1 to 12, Alt or Ctrl with a digit, several letters without quotes,
  // quotes left open or touching other text, and a character that CP437 lacks.
  const char* bad[] = {"Entr", "F13", "F0", "Alt-1", "Ctrl-1", "ab", "\"open",
                       "\"ab\"c", "x\"y\"", "€"};
  for (const char* token : bad) {
    ScriptedBackend backend;
    // The valid A in front shows that a script is taken whole or not at all: the error must leave
    // no key behind.
    const std::string script = std::string("A ") + token + " B";
    try {
      backend.AddKeys(script);
      ADD_FAILURE() << "no error for " << script;
    } catch (const std::invalid_argument& error) {
      const std::string what = error.what();
      // The first four bytes are enough to recognise the token. An open quote also swallows the "
      // B" after it, so the message need not end where the token does.
      const std::string shown = std::string(token).substr(0, 4);
      EXPECT_NE(what.find(shown), std::string::npos) << what;
    }
    EXPECT_EQ(backend.KeysLeft(), 0u) << script;
  }
}

TEST(ScriptedBackend, WaitingOnAnEmptyScriptThrowsPollingDoesNot) {
  ScriptedBackend backend;
  backend.AddKeys("a");
  // The argument says whether to wait. Peeking leaves the key, so the read after it returns the
  // same a; after that, false reports no key and true throws.
  EXPECT_EQ(backend.PeekKey(true), C('a'));
  EXPECT_EQ(backend.ReadKey(true), C('a'));
  EXPECT_EQ(backend.ReadKey(false), std::nullopt);
  EXPECT_EQ(backend.PeekKey(false), std::nullopt);
  EXPECT_THROW(backend.ReadKey(true), ScriptExhausted);
  EXPECT_THROW(backend.PeekKey(true), ScriptExhausted);
}

// Mouse reports sit among the keys in order: the key calls pass over them as the terminal
// backend does, ReadInput returns both.
TEST(ScriptedBackend, MouseReportsReachReadInputAndAreSkippedByKeyReads) {
  const MouseEvent wheelUp{MouseEvent::Action::kPress, 4, 10, 5};
  const MouseEvent click{MouseEvent::Action::kPress, 1, 30, 9};

  ScriptedBackend inputs;
  inputs.AddMouse(wheelUp);
  inputs.AddKeys("a");
  inputs.AddMouse(click);
  EXPECT_EQ(inputs.ReadInput(true), InputEvent{wheelUp});
  EXPECT_EQ(inputs.ReadInput(true), InputEvent{C('a')});
  EXPECT_EQ(inputs.ReadInput(true), InputEvent{click});
  EXPECT_THROW(inputs.ReadInput(true), ScriptExhausted);

  // A second backend with the same input, because the reads above have used up the first.
  ScriptedBackend keys;
  keys.AddMouse(wheelUp);
  keys.AddKeys("a");
  keys.AddMouse(click);
  // The wheel report in front of the key is passed over, and the key itself stays for the next
  // read.
  EXPECT_EQ(keys.PeekKey(true), C('a'));
  EXPECT_EQ(keys.ReadKey(true), C('a'));
  // Only the click is left now. It does not count as a key, so polling reports nothing.
  EXPECT_EQ(keys.ReadKey(false), std::nullopt);
  EXPECT_EQ(keys.KeysLeft(), 0u);
}

TEST(ScriptedBackend, ExhaustionMessageShowsWhatTheUserSaw) {
  ScriptedBackend backend;
  ScreenModel screen;
  screen.GotoXY(3, 4);
  screen.Write("Enter User #");
  backend.TakeScreen();
  backend.Present(screen);
  try {
    backend.ReadKey(true);
    FAIL() << "no exception";
  } catch (const ScriptExhausted& error) {
    // The message numbers the rows. One blank follows the colon and two more are the empty columns
    // 1 and 2, as the text starts in column 3.
    EXPECT_NE(std::string(error.what()).find("4:   Enter User #"), std::string::npos)
        << error.what();
  }
}

TEST(ScriptedBackend, DelaysAdvanceVirtualTime) {
  ScriptedBackend backend;
  const DosTime start = backend.Now();
  EXPECT_EQ(start.hour, 10);
  EXPECT_EQ(start.minute, 0);
  backend.Delay(150);
  backend.Delay(-20);  // no time travel
  // One hour and 61 seconds on top of the 150 ms make 3,661,150 ms; the negative delay adds
  // nothing. From 10:00 that is 11:01:01 and 15 hundredths.
  backend.Delay(3'600'000 + 61'000);
  EXPECT_EQ(backend.ElapsedMilliseconds(), 3'661'150);
  const DosTime later = backend.Now();
  EXPECT_EQ(later.hour, 11);
  EXPECT_EQ(later.minute, 1);
  EXPECT_EQ(later.second, 1);
  EXPECT_EQ(later.hundredths, 15);
  backend.Delay(14 * 3'600'000);  // the clock passes midnight
  // 11 + 14 = 25, which wraps round to 1.
  EXPECT_EQ(backend.Now().hour, 1);

  backend.SetDate({1992, 12, 31});
  EXPECT_EQ(backend.Today().year, 1992);
  EXPECT_EQ(backend.Today().day, 31);
}

TEST(ScriptedBackend, ShownScreenIsTheLastPresentedOne) {
  ScriptedBackend backend;
  ScreenModel screen;
  screen.GotoXY(78, 2);
  screen.TextColor(kYellow);
  screen.Write("abcd");
  EXPECT_EQ(backend.RowText(2), "");  // nothing presented yet
  backend.Present(screen);
  // Changes the model after it was presented; the backend must go on showing the earlier state.
  screen.Write("later");
  // Only columns 78 to 80 are left in the row, so ten requested cells give three; d has wrapped to
  // row 3.
  EXPECT_EQ(backend.TextAt(78, 2, 10), "abc");  // stops at the end of the row
  // "later" was written right behind the d in the model, so a backend that followed the model
  // would give "dlater".
  EXPECT_EQ(backend.RowText(3), "d");
  EXPECT_EQ(backend.AttrAt(78, 2), 0x0E);
  EXPECT_EQ(backend.Shown().At(1, 4).ch, ' ');  // "later" not shown
}

}  // namespace
}  // namespace console
