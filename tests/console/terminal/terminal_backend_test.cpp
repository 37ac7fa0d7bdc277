// The terminal backend over a pseudo-terminal: stream mode, raw mode set and given back,
// frames drawn, keys read, a too-small window, and the ways out by signal.
#include "console/terminal/terminal_backend.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "console/terminal/frame.h"
#include "console/terminal/key_decoder.h"
#include "console/terminal/terminal_query.h"
#include "tests/console/terminal/vt_screen.h"

namespace console::terminal {
namespace {

using testsupport::VtScreen;

bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

bool SameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::equal(std::begin(a.c_cc), std::end(a.c_cc), std::begin(b.c_cc));
}

// A pseudo-terminal pair: the backend works on the slave side, the test plays the
// terminal on the master side.
class Pty {
 public:
  explicit Pty(int rows = 25, int columns = 80) {
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(columns);
    if (openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) throw std::runtime_error("openpty");
    fcntl(master_, F_SETFL, O_NONBLOCK);
  }
  ~Pty() {
    if (master_ >= 0) close(master_);
    close(slave_);
  }
  int Slave() const { return slave_; }
  void CloseMaster() {
    close(master_);
    master_ = -1;
  }
  void Resize(int rows, int columns) {
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(columns);
    ioctl(master_, TIOCSWINSZ, &ws);
  }
  termios Modes() const {
    termios t{};
    tcgetattr(slave_, &t);
    return t;
  }
  void Type(std::string_view bytes) { ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
  // Types in raw mode and waits until the program's side can read it all: the kernel hands
  // the bytes on to the slave side a moment later, and a read that does not wait must
  // find them there.
  void TypeAndSettle(std::string_view bytes) {
    int before = 0, now = 0;
    ioctl(slave_, FIONREAD, &before);
    Type(bytes);
    for (int tries = 0; tries < 1000; ++tries) {
      ioctl(slave_, FIONREAD, &now);
      if (now >= before + static_cast<int>(bytes.size())) return;
      poll(nullptr, 0, 1);
    }
  }
  // Waits up to `ms` for the program to write something.
  void WaitForOutput(int ms) {
    pollfd fd{master_, POLLIN, 0};
    poll(&fd, 1, ms);
  }
  // Everything the program has written so far (it is all in the pty's buffer already).
  std::string Output() {
    std::string out;
    char buffer[65536];
    for (;;) {
      ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
  }

 private:
  int master_ = -1, slave_ = -1;
};

ScreenModel SampleScreen() {
  ScreenModel screen(25);
  const std::string text = "Tarnhold \xB0\xB1\xB2 sysop";
  for (std::size_t i = 0; i < text.size(); ++i)
    screen.Put(static_cast<int>(5 + i), 3, {static_cast<std::uint8_t>(text[i]), MakeAttr(kYellow, kBlue)});
  screen.GotoXY(7, 9);
  return screen;
}

TEST(TerminalBackend, StreamToAPipeIsPlainText) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  {
    TerminalBackend backend(fds[0], fds[1]);
    backend.StreamText("Map \xC9\xCD\xBB", MakeAttr(kLightRed, kBlack));
    backend.StreamText(" done", MakeAttr(kWhite, kBlue));
    backend.StreamLineEnd();
  }
  close(fds[1]);
  char buffer[256];
  const ssize_t n = read(fds[0], buffer, sizeof buffer);
  close(fds[0]);
  EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(std::max<ssize_t>(n, 0))),
            "Map \xe2\x95\x94\xe2\x95\x90\xe2\x95\x97 done\n");
}

TEST(TerminalBackend, StreamToATerminalIsColouredAndResetAtLineEnd) {
  Pty pty;
  TerminalBackend backend(pty.Slave(), pty.Slave());
  backend.StreamText("Error", MakeAttr(kLightRed, kBlack));
  backend.StreamLineEnd();
  // Cooked output turns the LF into CR LF.
  EXPECT_EQ(pty.Output(), "\x1b[0;91;40mError\x1b[0m\r\n");
}

TEST(TerminalBackend, KeyWaitInStreamModeReadsOneKeyWithoutEcho) {
  Pty pty;
  const termios before = pty.Modes();
  TerminalBackend backend(pty.Slave(), pty.Slave());
  backend.StreamText("Press a key", MakeAttr(kLightGrey, kBlack));
  pty.Output();
  // Types y (no Enter) once the wait has switched echo off.
  std::thread typist([&pty] {
    for (int i = 0; i < 500 && (pty.Modes().c_lflag & ECHO) != 0; ++i) {
      pollfd none{-1, 0, 0};
      poll(&none, 0, 10);
    }
    pty.Type("y");
  });
  const auto key = backend.ReadKey(true);
  typist.join();
  EXPECT_EQ(key, KeyEvent::Char('y'));
  EXPECT_TRUE(SameModes(pty.Modes(), before)) << "cooked again after the wait";
  EXPECT_EQ(pty.Output(), "") << "no echo";
  EXPECT_FALSE(backend.ScreenTaken());
}

TEST(TerminalBackend, TakesRawModeAndGivesTheTerminalBack) {
  Pty pty;
  const termios before = pty.Modes();
  {
    TerminalBackend backend(pty.Slave(), pty.Slave());
    backend.TakeScreen();
    const termios raw = pty.Modes();
    EXPECT_EQ(raw.c_lflag & (ECHO | ICANON | ISIG | IEXTEN), 0u);
    EXPECT_EQ(raw.c_iflag & (ICRNL | IXON), 0u);
    EXPECT_EQ(raw.c_oflag & OPOST, 0u);
    EXPECT_TRUE(Contains(pty.Output(), "\x1b[?1036h"));
    backend.Present(SampleScreen());
    pty.Output();
  }
  EXPECT_TRUE(SameModes(pty.Modes(), before));
  const std::string restore = pty.Output();
  EXPECT_TRUE(Contains(restore, "\x1b[0m"));
  EXPECT_TRUE(Contains(restore, "\x1b[?25h"));
  EXPECT_TRUE(Contains(restore, "\x1b[?1036l"));
  EXPECT_FALSE(Contains(restore, "\x1b[2J")) << "the last screen stays";
  EXPECT_FALSE(Contains(restore, "H")) << "the cursor stays where the program left it";
}

TEST(TerminalBackend, PresentDrawsTheScreenAndThenOnlyChanges) {
  Pty pty;
  TerminalBackend backend(pty.Slave(), pty.Slave());
  ScreenModel screen = SampleScreen();
  backend.Present(screen);
  VtScreen vt(25, 80);
  vt.Feed(pty.Output());
  EXPECT_EQ(vt.Differences(CaptureFrame(screen)), "");
  EXPECT_EQ(vt.RowText(3), "    Tarnhold ??? sysop");

  screen.Put(1, 1, {'!', MakeAttr(kWhite, kBlack)});
  backend.Present(screen);
  const std::string change = pty.Output();
  vt.Feed(change);
  EXPECT_EQ(vt.Differences(CaptureFrame(screen)), "");
  EXPECT_LT(change.size(), 30u);
  EXPECT_EQ(backend.Stats().frames, 2u);
}

TEST(TerminalBackend, ReadsKeysAndEndsWithTheInput) {
  Pty pty;
  TerminalBackend backend(pty.Slave(), pty.Slave());
  backend.TakeScreen();
  EXPECT_EQ(backend.ReadKey(false), std::nullopt);
  pty.Type("\x1bOPx\x03\r");
  EXPECT_EQ(backend.PeekKey(true), KeyEvent::Extended(scan::kF1));
  EXPECT_EQ(backend.ReadKey(true), KeyEvent::Extended(scan::kF1));
  EXPECT_EQ(backend.ReadKey(true), KeyEvent::Char('x'));
  EXPECT_EQ(backend.ReadKey(true), KeyEvent::Char(3));  // Ctrl-C is a key, no signal
  EXPECT_EQ(backend.ReadKey(true), KeyEvent::Char(13));  // CR stays CR
  pty.CloseMaster();
  EXPECT_THROW(backend.ReadKey(true), InputClosed);
}

TEST(TerminalBackend, MouseReportsReachReadInputOnly) {
  Pty pty;
  TerminalBackend backend(pty.Slave(), pty.Slave());
  backend.TakeScreen();
  backend.SetMouseReporting(true);
  EXPECT_TRUE(Contains(pty.Output(), "\x1b[?1006h"));
  pty.Type("\x1b[<0;12;4Ma\x1b[<0;12;4M");
  auto event = backend.ReadInput(true);
  ASSERT_TRUE(event);
  EXPECT_EQ(DescribeInput(*event), "MOUSE press 1 at 12,4");
  EXPECT_EQ(backend.ReadKey(true), KeyEvent::Char('a'));
  EXPECT_EQ(backend.ReadKey(false), std::nullopt);  // the second report was passed over
}

TEST(TerminalBackend, TooSmallWindowShowsARequestUntilItGrows) {
  Pty pty(20, 70);
  TerminalBackend backend(pty.Slave(), pty.Slave());
  EXPECT_EQ(backend.AvailableRows(), 20);
  ScreenModel screen = SampleScreen();
  backend.Present(screen);
  std::string out = pty.Output();
  EXPECT_TRUE(Contains(out, "Please enlarge the window to 80 x 25"));
  EXPECT_TRUE(Contains(out, "\x1b[8;25;80t"));
  EXPECT_FALSE(Contains(out, "Tarnhold"));
  backend.Present(screen);
  EXPECT_EQ(pty.Output(), "");  // asked once; nothing new to say

  pty.Resize(30, 80);
  raise(SIGWINCH);
  EXPECT_EQ(backend.ReadKey(false), std::nullopt);  // the wait answers the resize
  VtScreen vt(30, 80);
  vt.Feed(pty.Output());
  EXPECT_EQ(vt.Differences(CaptureFrame(screen)), "");
  EXPECT_EQ(backend.AvailableRows(), 30);
}
// While the request to enlarge the window shows, the sysop cannot see what a key would act
// on: keys and mouse reports typed then are dropped, not kept for later. A key typed before
// the window shrank waits until it is large again; then the screen is back as it was.
TEST(TerminalBackend, KeysTypedWhileTheEnlargeRequestShowsAreDropped) {
  Pty pty;
  TerminalBackend backend(pty.Slave(), pty.Slave());
  backend.SetMouseReporting(true);
  ScreenModel screen = SampleScreen();
  backend.Present(screen);
  pty.TypeAndSettle("a");
  EXPECT_EQ(backend.PeekKey(false), KeyEvent::Char('a'));  // read before the window shrank

  pty.Resize(20, 70);
  raise(SIGWINCH);
  pty.TypeAndSettle("x");
  EXPECT_EQ(backend.ReadKey(false), std::nullopt);  // the wait answers the resize
  EXPECT_TRUE(Contains(pty.Output(), "Please enlarge the window to 80 x 25"));
  pty.TypeAndSettle("\x1b[<0;12;4Mi");
  EXPECT_EQ(backend.ReadInput(false), std::nullopt);
  EXPECT_EQ(backend.PeekKey(false), std::nullopt);
  pty.TypeAndSettle("x");
  backend.Present(screen);  // the program draws meanwhile: still the request only
  EXPECT_EQ(backend.ReadKey(false), std::nullopt);

  pty.Resize(25, 80);
  raise(SIGWINCH);
  EXPECT_EQ(backend.ReadKey(false), KeyEvent::Char('a'));
  EXPECT_EQ(backend.ReadInput(false), std::nullopt);  // nothing else was kept
  VtScreen vt(25, 80);
  vt.Feed(pty.Output());
  EXPECT_EQ(vt.Differences(CaptureFrame(screen)), "");
  pty.TypeAndSettle("i");
  EXPECT_EQ(backend.ReadKey(true), KeyEvent::Char('i'));  // keys work again
}

// Keys typed during a delay (an animation) while the request shows are dropped as well.
TEST(TerminalBackend, KeysTypedDuringADelayWhileTheEnlargeRequestShowsAreDropped) {
  Pty pty;
  TerminalBackend backend(pty.Slave(), pty.Slave());
  ScreenModel screen = SampleScreen();
  backend.Present(screen);
  pty.Resize(20, 70);
  raise(SIGWINCH);
  backend.Present(screen);
  EXPECT_TRUE(Contains(pty.Output(), "Please enlarge"));
  pty.TypeAndSettle("x");
  backend.Delay(1);
  pty.Resize(25, 80);
  raise(SIGWINCH);
  backend.Delay(1);
  EXPECT_EQ(backend.ReadKey(false), std::nullopt);
}

// A signal (a resize) while the decoder waits for the rest of a sequence: the wait goes on
// to its end, and the sequence is read whole.
int gSequenceTail = -1;
extern "C" void WriteSequenceTail(int) {
  [[maybe_unused]] ssize_t written = write(gSequenceTail, "OP", 2);
}

TEST(TerminalBackend, ASignalDoesNotCutTheWaitForTheRestOfASequenceShort) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  gSequenceTail = fds[1];
  struct sigaction action {}, previous {};
  action.sa_handler = WriteSequenceTail;  // the tail arrives with the signal
  sigemptyset(&action.sa_mask);
  ASSERT_EQ(sigaction(SIGALRM, &action, &previous), 0);
  ASSERT_EQ(write(fds[1], "\x1b", 1), 1);
  FdByteSource source(fds[0]);
  source.ReadAvailable();
  itimerval timer{};
  timer.it_value.tv_usec = 20'000;
  setitimer(ITIMER_REAL, &timer, nullptr);
  DecodeResult result = DecodeInput(source, std::chrono::seconds(10));
  sigaction(SIGALRM, &previous, nullptr);
  close(fds[0]);
  close(fds[1]);
  ASSERT_TRUE(result.event);
  EXPECT_EQ(DescribeInput(*result.event), "EXT 59");
}

// Output into a pipe, keys from the pseudo-terminal: the shape of `wardesk | head`. The
// programs ignore SIGPIPE (their frame does), so a write to the pipe after its reader
// left fails with EPIPE; this test program does the same while the pipe lives.
class PipedOutput {
 public:
  PipedOutput() {
    if (pipe2(fds_, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("pipe");
    previous_ = std::signal(SIGPIPE, SIG_IGN);
  }
  ~PipedOutput() {
    CloseReader();
    close(fds_[1]);
    std::signal(SIGPIPE, previous_);
  }
  int WriteEnd() const { return fds_[1]; }
  void CloseReader() {
    if (fds_[0] >= 0) close(fds_[0]);
    fds_[0] = -1;
  }

 private:
  int fds_[2] = {-1, -1};
  void (*previous_)(int) = nullptr;
};

TEST(TerminalBackend, OutputWhoseReaderLeftEndsDrawingWithTheModesGivenBack) {
  Pty pty;
  const termios before = pty.Modes();
  PipedOutput output;
  {
    TerminalBackend backend(pty.Slave(), output.WriteEnd());
    ScreenModel screen = SampleScreen();
    backend.Present(screen);
    EXPECT_EQ(pty.Modes().c_lflag & (ECHO | ICANON | ISIG), 0u);
    output.CloseReader();
    screen.Put(1, 1, {'x', MakeAttr(kWhite, kBlack)});
    EXPECT_THROW(backend.Present(screen), OutputClosed);
    EXPECT_THROW(backend.Beep(), OutputClosed);
  }
  EXPECT_TRUE(SameModes(pty.Modes(), before));
}

TEST(TerminalBackend, KeyWaitEndsWhenTheOutputsReaderLeaves) {
  Pty pty;
  PipedOutput output;
  TerminalBackend backend(pty.Slave(), output.WriteEnd());
  backend.Present(SampleScreen());  // all of it fits in the pipe: no write will fail
  output.CloseReader();
  pty.Type("x");  // a key that was typed meanwhile has nobody left to answer it
  EXPECT_THROW(backend.ReadKey(true), OutputClosed);
}


// A fatal signal gives the terminal back and then takes the default action; a hang-up
// writes nothing to the terminal.
TEST(TerminalBackendDeathTest, FatalSignalsRestoreTheTerminal) {
  // The child must share this test's pseudo-terminal: fork, do not re-run the program.
  GTEST_FLAG_SET(death_test_style, "fast");
  for (int sig : {SIGTERM, SIGINT, SIGQUIT, SIGSEGV, SIGABRT, SIGHUP}) {
    Pty pty;
    const termios before = pty.Modes();
    EXPECT_EXIT(
        {
          TerminalBackend backend(pty.Slave(), pty.Slave());
          backend.Present(SampleScreen());
          raise(sig);
        },
        testing::KilledBySignal(sig), "")
        << "signal " << sig;
    EXPECT_TRUE(SameModes(pty.Modes(), before)) << "signal " << sig;
    const std::string out = pty.Output();
    EXPECT_TRUE(Contains(out, "Tarnhold"));
    EXPECT_EQ(Contains(out, "\x1b[?1036l"), sig != SIGHUP) << "signal " << sig;
  }
}

// SIGTSTP hands the terminal back before stopping; SIGCONT takes it again and repaints.
TEST(TerminalBackend, StopAndContinueHandTheTerminalBackAndRepaint) {
  Pty pty;
  const termios before = pty.Modes();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A group of its own with its parent in the same session is never orphaned, so the
    // stop signal is not discarded however the tests were started. A child stuck
    // anyway ends itself instead of hanging the test.
    setpgid(0, 0);
    alarm(20);
    int status = 1;
    try {
      TerminalBackend backend(pty.Slave(), pty.Slave());
      backend.Present(SampleScreen());
      raise(SIGTSTP);
      auto key = backend.ReadKey(true);  // stops inside; then waits for the key
      status = key == KeyEvent::Char('q') ? 0 : 2;
    } catch (...) {
      status = 3;
    }
    _exit(status);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
  ASSERT_TRUE(WIFSTOPPED(status));
  EXPECT_TRUE(SameModes(pty.Modes(), before)) << "stopped with the terminal given back";
  EXPECT_TRUE(Contains(pty.Output(), "\x1b[?25h"));
  kill(child, SIGCONT);
  std::string out;
  // Continued: the whole screen comes again (wait for it, up to a deadline).
  for (int i = 0; i < 50 && !Contains(out, "Tarnhold"); ++i) {
    pty.WaitForOutput(100);
    out += pty.Output();
  }
  EXPECT_TRUE(Contains(out, "Tarnhold"));
  EXPECT_EQ(pty.Modes().c_lflag & ICANON, 0u) << "raw mode again";
  pty.Type("q");
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_TRUE(SameModes(pty.Modes(), before));
}


// --- Asking the terminal what it is -------------------------------------------------

// GNU screen started inside tmux: both variables are set, the terminal must be asked.
const TerminalEnvironment kNested{"screen", "/tmp/tmux-0/default,1,0", "1234.pts-0.host", "", "", ""};

ScreenModel RunOfOneGlyph() {
  ScreenModel screen(25);
  for (int x = 1; x <= 60; ++x) screen.Put(x, 2, {'=', MakeAttr(kLightCyan, kBlue)});
  return screen;
}

bool HasRepeat(const std::string& bytes) {
  for (std::size_t at = bytes.find("\x1b["); at != std::string::npos; at = bytes.find("\x1b[", at + 1)) {
    std::size_t end = at + 2;
    while (end < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[end]))) ++end;
    if (end > at + 2 && end < bytes.size() && bytes[end] == 'b') return true;
  }
  return false;
}

// Plays the terminal: waits for the question and answers it (with a key typed behind),
// returning everything the program wrote meanwhile.
std::thread Answer(Pty& pty, std::string answer, std::string& written) {
  return std::thread([&pty, answer, &written] {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!Contains(written, "\x1b[>c") && std::chrono::steady_clock::now() < deadline) {
      pty.WaitForOutput(50);
      written += pty.Output();
    }
    pty.Type(answer);
  });
}

TEST(TerminalBackend, AsksTheTerminalWhereTheVariablesDisagreeAndKeepsKeysTypedAhead) {
  struct Case {
    const char* answer;
    bool repeat;
  };
  for (const Case& c : {Case{"\x1bP>|tmux 3.3a\x1b\\\x1b[>84;0;0c", true}, Case{"\x1b[>83;40900;0c", false}}) {
    Pty pty;
    TerminalBackend backend(pty.Slave(), pty.Slave(), kNested);
    std::string written;
    std::thread terminal = Answer(pty, std::string("k") + c.answer + "\x1bOP", written);
    backend.Present(RunOfOneGlyph());
    terminal.join();
    written += pty.Output();
    EXPECT_EQ(written.find("\x1b[>0q\x1b[>c"), written.find("\x1b[>0q")) << "asked once, both at once";
    EXPECT_EQ(HasRepeat(written), c.repeat);
    EXPECT_EQ(backend.ReadKey(true), KeyEvent::Char('k'));
    EXPECT_EQ(backend.ReadKey(true), KeyEvent::Extended(scan::kF1));
    EXPECT_EQ(backend.ReadKey(false), std::nullopt);
    backend.Present(SampleScreen());
    EXPECT_FALSE(Contains(pty.Output(), "\x1b[>c")) << "asked only once";
  }
}

// A terminal that answers nothing costs the wait once and gets the safe traits; an
// answer that comes after the wait is dropped, never read as keys.
TEST(TerminalBackend, ASilentTerminalCostsTheWaitOnceAndALateAnswerIsNoKeys) {
  Pty pty;
  TerminalBackend backend(pty.Slave(), pty.Slave(), kNested);
  const auto start = std::chrono::steady_clock::now();
  backend.Present(RunOfOneGlyph());
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_GE(took, kAnswerTimeout);
  EXPECT_LT(took, kAnswerTimeout * 5);
  const std::string written = pty.Output();
  EXPECT_TRUE(Contains(written, "\x1b[>0q\x1b[>c"));
  EXPECT_FALSE(HasRepeat(written));
  pty.Type("\x1bP>|tmux 3.3a\x1b\\\x1b[>84;0;0cq");
  EXPECT_EQ(backend.ReadKey(true), KeyEvent::Char('q'));
  EXPECT_EQ(backend.ReadKey(false), std::nullopt);
}

TEST(TerminalBackend, AsksNothingWhereTheVariablesAgree) {
  struct Case {
    TerminalEnvironment environment;
    bool repeat;
  };
  const Case cases[] = {
      {{"tmux-256color", "/tmp/tmux-0/default,1,0", "", "", "", ""}, true},
      {{"screen", "", "1234.pts-0.host", "", "", ""}, false},
      {{"xterm-256color", "", "", "390", "", ""}, true},
      {{"screen", "/tmp/tmux-0/default,1,0", "1234.pts-0.host", "", "", "plain"}, false},
  };
  for (const Case& c : cases) {
    Pty pty;
    TerminalBackend backend(pty.Slave(), pty.Slave(), c.environment);
    backend.Present(RunOfOneGlyph());
    const std::string written = pty.Output();
    EXPECT_FALSE(Contains(written, "\x1b[>")) << c.environment.term;
    EXPECT_EQ(HasRepeat(written), c.repeat) << c.environment.term;
  }
}

}  // namespace
}  // namespace console::terminal
