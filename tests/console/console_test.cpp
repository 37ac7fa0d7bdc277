// The console calls over the scripted backend: stream output until the screen is taken,
// showing the screen only at flush points, the keyboard calls and line input.
#include "console/console.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/scripted_backend.h"

namespace console {
namespace {

// Records what the console hands to the backend beyond what the scripted backend keeps.
class RecordingBackend : public ScriptedBackend {
 public:
  // Counts each call and passes it on, so that RowText and AttrAt still read the screen shown
  // last.
  void Present(const ScreenModel& screen) override {
    ++presents;
    ScriptedBackend::Present(screen);
  }
  void StreamText(std::string_view text, std::uint8_t attr) override {
    // The attribute is recorded in decimal, so yellow on black gives "text@14". std::to_string
    // takes the byte as a number, where appending it directly would add a character.
    pieces.push_back(std::string(text) + "@" + std::to_string(attr));
    ScriptedBackend::StreamText(text, attr);
  }
  int presents = 0;
  std::vector<std::string> pieces;
};

TEST(Console, OutputIsAStreamUntilTheScreenIsTaken) {
  RecordingBackend backend;
  Console console(backend);
  console.TextColor(kYellow);
  console.Write("Could not find");
  console.WriteLine(" file: X.DAT");
  console.TextColor(kWhite);
  // Each control code ends a run of text, so a, b and c arrive as three pieces. CR and BS leave
  // nothing in the captured stream, LF stays as a newline and BEL is counted as a bell.
  console.Write("a\r\nb\a\bc");
  console.WriteChar('\n');
  // None of these four calls may take the screen. Flush and Delay present a screen that is taken,
  // but here the count of presents has to stay at 0.
  console.ClrEol();
  console.SetCursorShape(CursorShape::kHidden);
  console.Flush();
  console.Delay(10);
  EXPECT_FALSE(console.OwnsScreen());
  EXPECT_FALSE(backend.ScreenTaken());
  EXPECT_EQ(backend.presents, 0);
  EXPECT_EQ(backend.StreamOutput(), "Could not find file: X.DAT\na\nbc\n");
  EXPECT_EQ(backend.pieces, (std::vector<std::string>{"Could not find@14", " file: X.DAT@14",
                                                      "a@15", "b@15", "c@15"}));
  EXPECT_EQ(backend.Bells(), 1);
  // The model followed the stream.
  EXPECT_EQ(console.Screen().At(1, 1).ch, 'C');
  EXPECT_EQ(console.Screen().At(1, 3).ch, 'c');  // BS moved back over b
  // The file message filled row 1, a is on row 2, c on row 3, and the last LF moved the cursor to
  // row 4.
  EXPECT_EQ(console.WhereY(), 4);
}

TEST(Console, ScreenTakingCalls) {
  struct Case {
    const char* what;
    std::function<void(Console&)> call;
    bool takes;
  };
  // A GotoXY outside the window takes the screen too, although the model ignores the position: the
  // call itself decides, not its effect.
  const Case cases[] = {
      {"ClrScr", [](Console& c) { c.ClrScr(); }, true},
      {"GotoXY", [](Console& c) { c.GotoXY(1, 24); }, true},
      {"GotoXY outside", [](Console& c) { c.GotoXY(99, 99); }, true},
      {"Window", [](Console& c) { c.Window(2, 2, 10, 10); }, true},
      {"FullWindow", [](Console& c) { c.FullWindow(); }, true},
      {"SetRows", [](Console& c) { c.SetRows(25); }, true},
      {"TextColor", [](Console& c) { c.TextColor(kRed); }, false},
      {"TextBackground", [](Console& c) { c.TextBackground(kRed); }, false},
      {"WriteLine", [](Console& c) { c.WriteLine("x"); }, false},
      {"ClrEol", [](Console& c) { c.ClrEol(); }, false},
      {"KeyPressed", [](Console& c) { c.KeyPressed(); }, false},
      {"Delay", [](Console& c) { c.Delay(5); }, false},
  };
  for (const Case& c : cases) {
    // Each call needs a backend and console of its own, since a screen taken by one case would
    // hide what the next one does.
    RecordingBackend backend;
    Console console(backend);
    c.call(console);
    EXPECT_EQ(backend.ScreenTaken(), c.takes) << c.what;
    EXPECT_EQ(console.OwnsScreen(), c.takes) << c.what;
    console.Write("after");
    // Searched for rather than compared, because the WriteLine case has already put its own text
    // into the stream.
    EXPECT_EQ(backend.StreamOutput().find("after") != std::string::npos, !c.takes) << c.what;
  }
}

TEST(Console, TheScreenIsShownOnlyAtFlushPoints) {
  RecordingBackend backend;
  Console console(backend);
  console.WriteLine("streamed");
  // From here on output goes to the model alone, so the stream stays at "streamed\n" whatever is
  // written later.
  console.GotoXY(1, 5);
  console.Write("drawn");
  console.TextColor(kLightRed);
  console.Write("!");
  EXPECT_EQ(backend.presents, 0);
  EXPECT_EQ(backend.StreamOutput(), "streamed\n");

  console.Flush();
  EXPECT_EQ(backend.presents, 1);
  EXPECT_EQ(backend.RowText(1), "streamed");  // the stream was mirrored into the model
  EXPECT_EQ(backend.RowText(5), "drawn!");
  // The exclamation mark follows the five letters of "drawn", so it is in column 6, light red (12)
  // on black.
  EXPECT_EQ(backend.AttrAt(6, 5), 0x0C);

  console.Write(" more");
  // The write changed only the console's model; the backend still holds the screen of the last
  // present until Delay shows the new one.
  EXPECT_EQ(backend.RowText(5), "drawn!");
  console.Delay(100);
  EXPECT_EQ(backend.presents, 2);
  EXPECT_EQ(backend.RowText(5), "drawn! more");
  EXPECT_EQ(backend.ElapsedMilliseconds(), 100);

  // Three keys are more than enough: ReadKey takes a, then WaitForKey and KeyPressed both find b
  // and leave it.
  backend.AddKeys("a b c");
  const std::vector<std::pair<const char*, std::function<void()>>> waits = {
      {"ReadKey", [&] { console.ReadKey(); }},
      {"WaitForKey", [&] { console.WaitForKey(); }},
      {"KeyPressed", [&] { console.KeyPressed(); }},
  };
  // The names are added to row 5 one after another. With "drawn! more" they come to 38 columns, so
  // the row does not wrap and one row can be searched each time.
  for (const auto& [what, wait] : waits) {
    console.Write(what);
    wait();
    EXPECT_NE(backend.RowText(5).find(what), std::string::npos) << what;
  }
}

TEST(Console, WaitForKeyAndKeyPressedLeaveTheKey) {
  ScriptedBackend backend;
  Console console(backend);
  EXPECT_FALSE(console.KeyPressed());
  backend.AddKeys("q F1");
  EXPECT_TRUE(console.KeyPressed());
  console.WaitForKey();
  // A second wait returns at once on the same q, which shows that the first did not use it up.
  console.WaitForKey();
  EXPECT_EQ(backend.KeysLeft(), 2u);
  EXPECT_EQ(console.ReadKey(), KeyEvent::Char('q'));
  EXPECT_EQ(console.ReadKey(), KeyEvent::Extended(scan::kF1));
  EXPECT_FALSE(console.KeyPressed());
  // With no keys left a wait throws instead of blocking, so a test whose script is too short ends
  // with an error.
  EXPECT_THROW(console.WaitForKey(), ScriptExhausted);
  EXPECT_THROW(console.ReadKey(), ScriptExhausted);
}

TEST(Console, ReadLineEditing) {
  struct Case {
    const char* keys;
    // Characters beyond this length are dropped without an echo. Bksp makes room again: with 3,
    // "abc" Bksp "de" keeps d and drops e, giving "abd".
    int maxLength;
    std::string want;
    std::string wantScreen;  // row 3 from column 1, after the prompt "N: "
  };
  // Esc empties the line but goes on reading, so "abc" Esc z gives "z". Extended keys and control
  // codes such as Tab or Ctrl-Z add nothing, and é counts as the single byte 0x82. The expected
  // "N:" has no blank at its end because RowText leaves trailing blanks out.
  const Case cases[] = {
      {"\"abc\" Enter", 20, "abc", "N: abc"},
      {"Enter", 20, "", "N:"},
      {"\"abcd\" Bksp Bksp x Enter", 20, "abx", "N: abx"},
      {"\"abcdef\" Enter", 3, "abc", "N: abc"},
      {"\"abc\" Bksp \"de\" Enter", 3, "abd", "N: abd"},
      {"\"abc\" Esc z Enter", 20, "z", "N: z"},
      {"Bksp Bksp a Enter", 20, "a", "N: a"},  // nothing typed: the prompt stays
      {"a F1 Left Del Alt-X Ctrl-A Tab Ctrl-Z b Enter", 20, "ab", "N: ab"},
      {"\"é 1\" Enter", 20, "\x82 1", "N: \x82 1"},
      {"a Enter", 0, "", "N:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    ScriptedBackend backend;
    Console console(backend);
    console.GotoXY(1, 3);
    console.Write("N: ");
    // Set after the prompt is written, so that only the echo can be yellow; its first cell is
    // column 4, behind "N: ".
    console.TextColor(kYellow);
    backend.AddKeys(c.keys);
    EXPECT_EQ(console.ReadLine(c.maxLength), c.want);
    EXPECT_EQ(backend.KeysLeft(), 0u);
    console.Flush();
    EXPECT_EQ(backend.RowText(3), c.wantScreen);
    if (!c.want.empty()) {
      EXPECT_EQ(backend.AttrAt(4, 3), 0x0E);  // echo in the current colour
    }
    EXPECT_EQ(console.WhereX(), 1);  // Enter wrote CR LF
    EXPECT_EQ(console.WhereY(), 4);
  }
}

TEST(Console, ReadLineErasesAcrossAWrappedAndScrolledEcho) {
  ScriptedBackend backend;
  Console console(backend);
  console.GotoXY(78, 25);  // the c lands in the bottom-right cell and scrolls the screen
  // The letters a, b and c fill columns 78 to 80, the scroll lifts them to row 24, and d lands at
  // column 1 of row 25. The second Bksp must therefore step back from row 25 to column 80 of row
  // 24, and the third clears b, where x is then written.
  backend.AddKeys("\"abcd\" Bksp Bksp Bksp x Enter");
  EXPECT_EQ(console.ReadLine(80), "ax");
  console.Flush();
  EXPECT_EQ(backend.TextAt(78, 24, 3), "ax ");
  EXPECT_EQ(backend.TextAt(1, 25, 2), "  ");
}

TEST(Console, ReadLineWithTheScriptRunningOutFails) {
  ScriptedBackend backend;
  Console console(backend);
  // There is no Enter, so ReadLine takes both digits and then waits for a key that never comes.
  backend.AddKeys("\"12\"");
  EXPECT_THROW(console.ReadLine(20), ScriptExhausted);
}

TEST(Console, FiftyRowsOnlyWhereTheDisplayHasThem) {
  // 49 and 50 are the two sides of the limit; a display with more rows than needed, such as 60,
  // also counts.
  for (int available : {25, 49, 50, 60}) {
    ScriptedBackend backend;
    backend.SetAvailableRows(available);
    Console console(backend);
    EXPECT_EQ(console.CanShowRows(50), available >= 50);
    console.TextBackground(kBlue);
    console.Write("x");
    console.SetRows(50);
    const int want = available >= 50 ? 50 : 25;
    EXPECT_EQ(console.Screen().Rows(), want) << available;
    EXPECT_EQ(console.Screen().Window(), (WindowRect{1, 1, 80, want}));
    // The screen is cleared and the colour reset even when 50 rows are refused and 25 stay:
    // neither the x nor the blue background is left.
    EXPECT_EQ(console.Screen().At(1, 1), (Cell{' ', 0x07})) << available;
    console.SetRows(25);
    EXPECT_EQ(console.Screen().Rows(), 25);
  }
}

TEST(Console, ClockAndDateComeFromTheBackend) {
  ScriptedBackend backend;
  backend.SetDate({1993, 2, 3});
  Console console(backend);
  // 1500 ms of virtual time is 1 second and 50 hundredths, with no real waiting.
  console.Delay(1500);
  EXPECT_EQ(console.Today().month, 2);
  EXPECT_EQ(console.Now().second, 1);
  EXPECT_EQ(console.Now().hundredths, 50);
}

}  // namespace
}  // namespace console
