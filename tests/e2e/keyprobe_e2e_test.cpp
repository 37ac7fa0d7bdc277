// The terminal backend in a real terminal (tmux): keys decoded from the exact bytes of
// xterm and the Linux console, the screen kept at the end, and the terminal settings given
// back however the program ends.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "tests/e2e/tmux_harness.h"

namespace {

using testsupport::TmuxSession;

TmuxSession StartProbe() { return TmuxSession({TARN_KEYPROBE}); }

struct KeyCase {
  const char* hex;       // exactly what the terminal sends
  const char* expected;  // as the probe shows it
  const char* what;
};

// Sends each case and waits for the probe to list the key under the next number, so
// that a sequence leaking as several keys shows up as a wrong line.
void ExpectKeys(TmuxSession& probe, int& count, const std::vector<KeyCase>& cases) {
  for (const KeyCase& c : cases) {
    probe.SendHex(c.hex);
    ++count;
    const std::string line = std::to_string(count) + ": ";
    ASSERT_TRUE(probe.WaitForText("keys: " + std::to_string(count))) << c.what << "\n" << probe.Capture();
    EXPECT_NE(probe.Capture().find(line + c.expected + "\n"), std::string::npos)
        << c.what << " (" << c.hex << ")\n" << probe.Capture();
  }
}

TEST(KeyProbe, DecodesXtermAndLinuxConsoleBytesAndEndsCleanly) {
  REQUIRE_TMUX();
  TmuxSession probe = StartProbe();
  ASSERT_TRUE(probe.WaitForText("keys: 0")) << probe.Capture();
  EXPECT_NE(probe.Capture().find("rows: 25"), std::string::npos);
  int count = 0;
  ExpectKeys(probe, count, {
      {"1b 4f 50", "EXT 59", "xterm F1"},
      {"1b 5b 32 34 7e", "EXT 134", "xterm F12"},
      {"1b 5b 31 3b 35 41", "EXT 141", "xterm Ctrl-Up"},
      {"1b 5b 31 3b 32 50", "EXT 84", "xterm Shift-F1"},
      {"1b 5b 48", "EXT 71", "xterm Home"},
      {"1b 5b 33 7e", "EXT 83", "Delete"},
      {"1b 5b 5a", "EXT 15", "Shift-Tab"},
      {"1b 78", "EXT 45", "Alt-x"},
      {"1b 5b 5b 41", "EXT 59", "Linux console F1"},
      {"1b 5b 5b 45", "EXT 63", "Linux console F5"},
      {"1b 5b 31 7e", "EXT 71", "Linux console Home"},
      {"1b 5b 32 35 7e", "EXT 86", "Linux console Shift-F3"},
      {"1b 09", "EXT 15", "Linux console Shift-Tab"},
      {"1b", "CHR 27", "a lone Esc"},
      {"7f", "CHR 8", "Backspace"},
      {"0d", "CHR 13", "Enter"},
      {"03", "CHR 3", "Ctrl-C"},
      {"c3 a9", "CHR 130", "e acute in UTF-8"},
      {"1b 5b 39 39 7a 61", "CHR 97", "an unknown sequence dropped whole, then a"},
      {"1b 5b 3c 30 3b 35 3b 36 4d", "MOUSE press 1 at 5,6", "SGR mouse press"},
  });
  // tmux's own sequences for named keys.
  probe.SendKeys({"F10"});
  ASSERT_TRUE(probe.WaitForText(std::to_string(++count) + ": EXT 68")) << probe.Capture();
  probe.SendKeys({"C-PageUp"});
  ASSERT_TRUE(probe.WaitForText(std::to_string(++count) + ": EXT 132")) << probe.Capture();
  probe.SendKeys({"M-5"});
  ASSERT_TRUE(probe.WaitForText(std::to_string(++count) + ": EXT 124")) << probe.Capture();

  probe.SendText("q");
  ASSERT_TRUE(probe.WaitForExit()) << probe.Capture();
  EXPECT_EQ(probe.ExitStatus(), 0);
  EXPECT_EQ(probe.SttyAfter(), probe.SttyBefore());
  // No alternate screen: the last screen stays.
  EXPECT_NE(probe.Capture().find(std::to_string(count + 1) + ": CHR 113"), std::string::npos) << probe.Capture();
}

TEST(KeyProbe, SmallWindowAsksToBeEnlargedAndRepaintsWhenItIs) {
  REQUIRE_TMUX();
  TmuxSession probe = StartProbe();
  ASSERT_TRUE(probe.WaitForText("keys: 0")) << probe.Capture();
  probe.Resize(70, 20);
  ASSERT_TRUE(probe.WaitForText("Please enlarge the window to 80 x 25")) << probe.Capture();
  EXPECT_EQ(probe.Capture().find("KEYPROBE"), std::string::npos);
  probe.Resize(80, 30);
  // tmux may bring the old lines back from its history at once; the probe's own repaint,
  // once it has seen the new size, is what takes the request away.
  ASSERT_TRUE(probe.WaitForTextGone("Please enlarge")) << probe.Capture();
  ASSERT_TRUE(probe.WaitForText("KEYPROBE")) << probe.Capture();
  probe.SendText("x");  // the next frame shows the new row count
  EXPECT_TRUE(probe.WaitForText("rows: 30")) << probe.Capture();
}

class KeyProbeSignal : public testing::TestWithParam<int> {};

TEST_P(KeyProbeSignal, TerminalSettingsComeBack) {
  REQUIRE_TMUX();
  const int sig = GetParam();
  TmuxSession probe = StartProbe();
  ASSERT_TRUE(probe.WaitForText("keys: 0")) << probe.Capture();
  const std::string before = probe.SttyBefore();
  EXPECT_NE(probe.SttyNow(), before) << "the probe works in raw mode";
  probe.Signal(sig);
  ASSERT_TRUE(probe.WaitForExit()) << probe.Capture();
  EXPECT_EQ(probe.ExitStatus(), 128 + sig);
  EXPECT_EQ(probe.SttyAfter(), before);
  EXPECT_NE(probe.Capture().find("keys: 0"), std::string::npos) << "the last screen stays\n" << probe.Capture();
}

INSTANTIATE_TEST_SUITE_P(ByTermAndHangUp, KeyProbeSignal, testing::Values(SIGTERM, SIGHUP),
                         [](const testing::TestParamInfo<int>& param) {
                           return param.param == SIGTERM ? std::string("SIGTERM") : std::string("SIGHUP");
                         });

}  // namespace
