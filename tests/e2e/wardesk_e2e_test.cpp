// The real wardesk in a real terminal (tmux): title screen, main menu, keys decoded from
// the byte sequences of different terminals, exit codes, and the terminal's settings
// given back when a signal, a file-size limit or a closed pipe ends the run.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "gamedata/news_log.h"
#include "tests/e2e/tmux_harness.h"
#include "tests/e2e/wardesk_title.h"
#include "tests/support/temp_dir.h"
#include "tools/tarnworld/demo_world.h"

namespace {

using testsupport::TmuxSession;

class WardeskE2e : public ::testing::Test {
 protected:
  void SetUp() override { worldgen::WriteDemoWorld(dir.Path(), {}); }

  TmuxSession::Options InWorld(const std::string& term = "xterm-256color") const {
    TmuxSession::Options options;
    options.workingDirectory = dir.Path();
    options.term = term;
    return options;
  }

  testsupport::TempDir dir;
};

TEST_F(WardeskE2e, TitleMenuAndEscOnAnXterm) {
  REQUIRE_TMUX();
  const auto shipBefore = dir.ReadFile("SHIP.TN");
  TmuxSession session({TARN_WARDESK}, InWorld());
  ASSERT_TRUE(testsupport::PassTitleToMainMenu(session));
  // The menu panel: CP437 179 and the middle dots arrive as their Unicode glyphs.
  EXPECT_EQ(session.Row(8).rfind("\u2502\u00B7[M]onster Editor\u00B7", 0), 0u) << session.Row(8);
  const std::string coloured = session.Capture(true);
  EXPECT_NE(coloured.find("\x1b[92mCommands"), std::string::npos) << coloured;  // light green
  EXPECT_NE(coloured.find("\x1b[93m[\x1b[97mB\x1b[93m]ase"), std::string::npos) << coloured;

  // Keys that the menu does not take, each sent as its terminal sends it. None of them
  // may leak an Esc, which would end the editor.
  const char* ignored[] = {
      "1b4f50",        // xterm F1
      "1b5b32317e",    // F10
      "1b5b313b3541",  // xterm Ctrl-Up
      "1b78",          // Alt-x as an Esc prefix
      "1b5b337e",      // Delete: scan code 83, read as S
      "1b5b5b45",      // Linux console F5
      "1b5b3939397a",  // an unknown sequence
      "c3a4",          // a typed UTF-8 character
  };
  for (const char* hex : ignored) session.SendHex(hex);
  session.SendHex("6e");  // N: redraws the menu
  ASSERT_TRUE(session.WaitForText("Commands Available:"));
  EXPECT_FALSE(session.ExitStatus().has_value()) << session.Capture();

  session.SendHex("1b");  // a lone Esc quits
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.ExitStatus(), 0);
  EXPECT_EQ(dir.ReadFile("SHIP.TN"), shipBefore);
  EXPECT_EQ(session.SttyAfter(), session.SttyBefore());
}

TEST_F(WardeskE2e, LinuxConsoleKeys) {
  REQUIRE_TMUX();
  TmuxSession session({TARN_WARDESK}, InWorld("linux"));
  // The Linux console's F1 dismisses the title.
  ASSERT_TRUE(testsupport::PassTitleToMainMenu(session, "1b5b5b41"));
  session.SendHex("1b5b317e");     // its Home
  session.SendHex("1b5b5b42");     // its F2
  session.SendHex("1b");
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.ExitStatus(), 0);
}

TEST_F(WardeskE2e, ConfigurationFileNotFoundPrintsPlainLines) {
  REQUIRE_TMUX();
  TmuxSession::Options options = InWorld();
  options.rows = 30;
  TmuxSession session({TARN_WARDESK, "/NOVGA"}, options);
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.ExitStatus(), 50);
  const std::string screen = session.Capture();
  EXPECT_NE(screen.find("Could not find configuration file: /NOVGA"), std::string::npos) << screen;
  EXPECT_EQ(session.SttyAfter(), session.SttyBefore());

  // Into a pipe, the same lines come as plain text.
  const std::string command = "cd '" + dir.Path() + "' && '" TARN_WARDESK "' /NOVGA </dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[512];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
  const int status = ::pclose(pipe);
  EXPECT_EQ(WEXITSTATUS(status), 50);
  EXPECT_EQ(output, "\xC2\xBB Using \"/NOVGA\" configuration file\nCould not find configuration file: /NOVGA\n");
}

TEST_F(WardeskE2e, MissingShipRecordEndsWithRunTimeError2) {
  REQUIRE_TMUX();
  std::remove(dir.File("SHIP.TN").c_str());
  TmuxSession session({TARN_WARDESK}, InWorld());
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.ExitStatus(), 2);
  const std::string screen = session.Capture();
  EXPECT_NE(screen.find("A run-time error occurred!"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Exitcode  : 2"), std::string::npos) << screen;
  EXPECT_EQ(session.SttyAfter(), session.SttyBefore());
}

class WardeskSignalE2e : public WardeskE2e, public ::testing::WithParamInterface<int> {};

TEST_P(WardeskSignalE2e, TerminalSettingsComeBack) {
  REQUIRE_TMUX();
  TmuxSession session({TARN_WARDESK}, InWorld());
  ASSERT_TRUE(testsupport::PassTitleToMainMenu(session, "78"));
  session.Signal(GetParam());
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.ExitStatus(), 128 + GetParam());
  EXPECT_EQ(session.SttyAfter(), session.SttyBefore());
}

INSTANTIATE_TEST_SUITE_P(ByTermAndHangUp, WardeskSignalE2e, ::testing::Values(SIGTERM, SIGHUP));

// Under `ulimit -f` a write past the limit fails as on a full disk: the start-up's first
// news record crosses the limit, is cut back off, and the run ends with run-time error
// 101 on a terminal given back as it was.
TEST_F(WardeskE2e, FileSizeLimitEndsWithDiskWriteErrorAndWholeNewsRecords) {
  REQUIRE_TMUX();
  // Whole copies of the last record until the next kilobyte boundary (the limit's unit)
  // lies within the first record that the start-up appends.
  std::vector<std::uint8_t> news = dir.ReadFile("FRONTIER.TN");
  ASSERT_FALSE(news.empty());
  ASSERT_EQ(news.size() % gamedata::kNewsRecordSize, 0u);
  const std::size_t limitKb = (news.size() + 1023) / 1024;
  while (limitKb * 1024 - news.size() > gamedata::kNewsRecordSize) {
    news.insert(news.end(), news.end() - gamedata::kNewsRecordSize, news.end());
  }
  dir.WriteFile("FRONTIER.TN", news);

  TmuxSession session({"/bin/bash", "-c", "ulimit -f " + std::to_string(limitKb) + " && exec \"$0\"",
                       TARN_WARDESK},
                      InWorld());
  ASSERT_TRUE(session.WaitForText("The Editor Utility for Tarnhold Wars")) << session.Capture();
  session.SendHex("20");
  ASSERT_TRUE(session.WaitForExit()) << session.Capture();
  EXPECT_EQ(session.ExitStatus(), 101);
  const std::string screen = session.Capture();
  EXPECT_NE(screen.find("Exitcode  : 101"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Run-time error 101 writing record"), std::string::npos) << screen;
  EXPECT_EQ(dir.ReadFile("FRONTIER.TN"), news);  // whole records, the torn one undone
  EXPECT_EQ(session.SttyAfter(), session.SttyBefore());
}

// A pipe whose reader leaves ends the editor as a hang-up does, the terminal it reads its
// keys from given back (echo, canonical mode and signals on again).
TEST_F(WardeskE2e, ClosedPipeEndsAsAHangUpWithTheTerminalRestored) {
  REQUIRE_TMUX();
  TmuxSession session({"/bin/bash", "-c", "\"$0\" | head -c 100; exit ${PIPESTATUS[0]}", TARN_WARDESK},
                      InWorld());
  ASSERT_TRUE(session.WaitForExit()) << session.Capture();
  EXPECT_EQ(session.ExitStatus(), 129);
  EXPECT_EQ(session.SttyAfter(), session.SttyBefore());
}

TEST_F(WardeskE2e, SmallTerminalIsAskedToGrow) {
  REQUIRE_TMUX();
  TmuxSession::Options options = InWorld();
  options.columns = 60;
  options.rows = 20;
  TmuxSession session({TARN_WARDESK}, options);
  ASSERT_TRUE(session.WaitForText("80")) << session.Capture();
  EXPECT_EQ(session.Capture().find("The Editor Utility"), std::string::npos);
  session.Resize(80, 25);
  ASSERT_TRUE(session.WaitForText("The Editor Utility for Tarnhold Wars")) << session.Capture();
  session.SendHex("20");
  ASSERT_TRUE(session.WaitForText("Commands Available:"));
  session.SendHex("1b");
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.ExitStatus(), 0);
}

// Waits until the program has read everything typed into its terminal, looking at the
// input queue of the terminal it holds as standard input.
bool WaitForKeysRead(TmuxSession& session) {
  const int fd = open(("/proc/" + std::to_string(session.CommandPid()) + "/fd/0").c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return false;
  bool read = false;
  for (int tries = 0; tries < 2000 && !read; ++tries) {
    int waiting = -1;
    read = ioctl(fd, FIONREAD, &waiting) == 0 && waiting == 0;
    if (!read) poll(nullptr, 0, 5);
  }
  close(fd);
  return read;
}

// Keys typed while the request to enlarge the window shows do nothing, now or later: i
// opens no prompt, x and Esc do not put the player away. Grown again, the editor shows its
// screen as it was and takes keys.
TEST_F(WardeskE2e, KeysTypedWhileTheWindowIsTooSmallAreIgnored) {
  REQUIRE_TMUX();
  TmuxSession session({TARN_WARDESK}, InWorld());
  ASSERT_TRUE(testsupport::PassTitleToMainMenu(session));
  ASSERT_TRUE(testsupport::LoadPlayerOne(session));
  const std::string before = session.Capture();

  session.Resize(70, 20);
  ASSERT_TRUE(session.WaitForText("Please enlarge the window to 80 x 25")) << session.Capture();
  session.SendText("i");  // would open the prompt for Strength
  ASSERT_TRUE(WaitForKeysRead(session));
  session.SendText("x");
  session.SendKeys({"Escape"});
  ASSERT_TRUE(WaitForKeysRead(session));
  session.Resize(80, 25);
  ASSERT_TRUE(session.WaitForTextGone("Please enlarge")) << session.Capture();
  ASSERT_TRUE(session.WaitForText("Player #1")) << session.Capture();
  EXPECT_EQ(session.Capture(), before);
  EXPECT_EQ(session.ExitStatus(), std::nullopt);

  session.SendKeys({"Escape"});  // the player put away
  ASSERT_TRUE(session.WaitForText("No player has been loaded")) << session.Capture();
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForText("Commands Available:")) << session.Capture();
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForExit()) << session.Capture();
  EXPECT_EQ(session.ExitStatus(), 0);
}

}  // namespace
