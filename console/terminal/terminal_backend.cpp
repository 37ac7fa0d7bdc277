#include "console/terminal/terminal_backend.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>

#include "console/terminal/ansi_colours.h"
#include "console/terminal/esc_delay.h"
#include "console/glyphs.h"
#include "console/terminal/key_decoder.h"
#include "console/terminal/signal_pipe.h"
#include "console/terminal/size_request.h"
#include "console/terminal/terminal_query.h"
#include "console/terminal/terminal_restore.h"

namespace console::terminal {

namespace {

int TerminalFd(int inputFd, int outputFd) {
  if (isatty(inputFd)) return inputFd;
  if (isatty(outputFd)) return outputFd;
  return -1;
}

// The traits of the terminal from the environment, and whether the output goes to the
// terminal that raw mode is set on (then output processing is off for it).
TerminalTraits BackendTraits(int inputFd, int outputFd, const TerminalEnvironment& environment) {
  TerminalTraits traits = TraitsFor(environment);
  const int terminalFd = TerminalFd(inputFd, outputFd);
  struct stat output {}, terminal {};
  traits.rawOutput = terminalFd >= 0 && isatty(outputFd) && fstat(outputFd, &output) == 0 &&
                     fstat(terminalFd, &terminal) == 0 && output.st_rdev == terminal.st_rdev;
  return traits;
}

}  // namespace

TerminalBackend::TerminalBackend(int inputFd, int outputFd, const TerminalEnvironment& environment)
    : inputFd_(inputFd),
      outputFd_(outputFd),
      outputIsTerminal_(isatty(outputFd) != 0),
      environment_(environment),
      traits_(BackendTraits(inputFd, outputFd, environment)),
      rawMode_(TerminalFd(inputFd, outputFd)),
      source_(inputFd),
      escDelay_(EscDelayFromEnvironment()),
      renderer_(traits_) {}

TerminalBackend::~TerminalBackend() {
  if (screenTaken_) {
    LeaveScreen();
    RemoveLoopSignals();
  } else if (streamPen_) {
    Write("\x1b[0m");  // a coloured line left open: default colours again
  }
}

// --- Stream mode -------------------------------------------------------------------

void TerminalBackend::StreamText(std::string_view text, std::uint8_t attr) {
  std::string out;
  if (outputIsTerminal_) {
    out += SgrChange(streamPen_, attr);
    streamPen_ = attr;
  }
  out += Cp437ToUtf8(text);
  Write(out);
  if (screenTaken_) renderer_.Invalidate();  // the text went over the screen
  CheckOutput();
}

void TerminalBackend::StreamLineEnd() {
  std::string out;
  if (streamPen_) out += "\x1b[0m";  // default colours before the line ends
  streamPen_.reset();
  out += screenTaken_ ? "\r\n" : "\n";  // raw mode does not turn LF into CR LF
  Write(out);
  CheckOutput();
}

// --- Screen mode -------------------------------------------------------------------

std::string TerminalBackend::RestoreBytes() const {
  std::string bytes = "\x1b[0m"  // default colours
                      "\x1b[?25h";  // show the cursor
  if (traits_.cursorShapes) bytes += "\x1b[0 q";  // the terminal's own cursor shape
  bytes += "\x1b[?1036l";  // Alt no longer sent as an Esc prefix
  if (mouse_) bytes += "\x1b[?1006l\x1b[?1000l";  // mouse reports off
  return bytes;
}

void TerminalBackend::Arm(std::string_view restoreBytes) {
  const auto& original = rawMode_.Original();
  ArmTerminalRestore(rawMode_.Active() ? TerminalFd(inputFd_, outputFd_) : -1,
                     original ? &*original : nullptr, outputFd_, restoreBytes);
}

void TerminalBackend::EnterScreen() {
  rawMode_.Enter();
  Arm(RestoreBytes());
  std::string setup = "\x1b[?1036h";  // xterm: send Alt-x as Esc x (metaSendsEscape)
  if (mouse_) setup += "\x1b[?1000h\x1b[?1006h";  // mouse presses and releases, SGR form
  setup += "\x1b[0m\x1b[H\x1b[2J";  // default colours, cursor home, erase the display
  Write(setup);
  renderer_.Invalidate();
  requestShown_ = false;
}

// Where the environment leaves the terminal in doubt, asks it, once: raw mode is on, so
// the answer is neither echoed nor held back for a line end. Nothing is asked of a
// terminal that is not both the keyboard and the output.
void TerminalBackend::AskTerminal() {
  if (!NeedsQuery(environment_) || !rawMode_.Active() || !traits_.rawOutput ||
      TerminalFd(inputFd_, outputFd_) != inputFd_)
    return;
  Write(kTerminalQuestion);
  const std::string heard = ReadAnswers(inputFd_, kAnswerTimeout);
  const bool rawOutput = traits_.rawOutput;
  traits_ = TraitsFor(environment_, ParseAnswers(heard));
  traits_.rawOutput = rawOutput;
  renderer_ = Renderer(traits_);
  // Keys typed meanwhile came in with the answers. All of it goes to the key decoder
  // (whose buffer is empty: every read is decoded whole), which drops the answers as the
  // reports they are, as it drops an answer that comes after the wait.
  for (auto byte = heard.rbegin(); byte != heard.rend(); ++byte) source_.PushBack(static_cast<std::uint8_t>(*byte));
}

void TerminalBackend::LeaveScreen() {
  DisarmTerminalRestore();
  Write(renderer_.ParkCursor() + RestoreBytes());
  rawMode_.Restore();
}

void TerminalBackend::TakeScreen() {
  if (screenTaken_) return;
  if (streamPen_) Write("\x1b[0m");
  streamPen_.reset();
  screenTaken_ = true;
  EnterScreen();
  AskTerminal();
  InstallLoopSignals();
  CheckOutput();
}

void TerminalBackend::SetMouseReporting(bool on) {
  // Inside GNU screen (at any depth) a lone Esc is held back while mouse reports are on,
  // until the next key comes: Esc would stop working. There the mouse stays off.
  if (on && !environment_.screen.empty()) return;
  if (mouse_ == on) return;
  if (screenTaken_ && !on) Write("\x1b[?1006l\x1b[?1000l");  // mouse reports off
  mouse_ = on;
  if (screenTaken_ && on) Write("\x1b[?1000h\x1b[?1006h");  // presses and releases, SGR form
  if (screenTaken_) Arm(RestoreBytes());
  CheckOutput();
}

void TerminalBackend::Present(const ScreenModel& screen) {
  TakeScreen();
  lastFrame_ = CaptureFrame(screen);
  HandleSignals();
  Paint();
  CheckOutput();
}

void TerminalBackend::Repaint() {
  requestShown_ = false;
  renderer_.Invalidate();
  Paint();
}

// Draws the last frame, or the request to enlarge the window while it is too small.
void TerminalBackend::Paint() {
  if (!screenTaken_ || !lastFrame_) return;
  const int neededRows = lastFrame_->rows;
  const auto size = QueryTerminalSize(outputIsTerminal_ ? outputFd_ : inputFd_);
  if (size && (size->rows < neededRows || size->columns < ScreenModel::kColumns)) {
    if (requestShown_) return;
    std::string request = EnlargeRequest(size->rows, size->columns, neededRows);
    if (!resizeAsked_) request += ResizeRequest(neededRows, ScreenModel::kColumns);
    resizeAsked_ = true;
    Write(request);
    requestShown_ = true;
    renderer_.Invalidate();
    return;
  }
  requestShown_ = false;
  renderer_.SetTerminalSize(size ? size->rows : 0, size ? size->columns : 0);
  Write(renderer_.Render(*lastFrame_));
}

// --- Signals -------------------------------------------------------------------

void TerminalBackend::HandleSignals() {
  bool repaint = false;
  for (int signal : TakeLoopSignals()) {
    if (!screenTaken_) continue;
    if (signal == SIGTSTP) {
      Suspend();
      repaint = false;  // Suspend drew the screen afresh
    } else {
      repaint = true;  // resized, or continued after someone else stopped us
    }
  }
  if (repaint) {
    rawMode_.Enter();  // a shell may have changed the modes while we were stopped
    Repaint();
  }
}

// Hands the terminal back, stops, and takes it again with a full repaint when continued.
void TerminalBackend::Suspend() {
  LeaveScreen();
  StopProcess();
  EnterScreen();
  Repaint();
  TakeLoopSignals();  // the SIGCONT that woke us is answered by this repaint
}

// --- Keys ----------------------------------------------------------------------

std::optional<KeyEvent> TerminalBackend::ReadKey(bool wait) { return NextKey(wait, true); }
std::optional<KeyEvent> TerminalBackend::PeekKey(bool wait) { return NextKey(wait, false); }

// Before the screen is taken the terminal stays in its own (cooked) mode; a wait for a key
// takes raw mode for just that wait, so that one key is read without echo and without
// Enter, as DOS reads it.
class TerminalBackend::StreamKeyWait {
 public:
  explicit StreamKeyWait(TerminalBackend& backend)
      : backend_(backend), active_(!backend.screenTaken_ && backend.rawMode_.Enter()) {
    if (active_) backend_.Arm({});
  }
  ~StreamKeyWait() {
    if (!active_) return;
    DisarmTerminalRestore();
    backend_.rawMode_.Restore();
  }
  StreamKeyWait(const StreamKeyWait&) = delete;
  StreamKeyWait& operator=(const StreamKeyWait&) = delete;

 private:
  TerminalBackend& backend_;
  bool active_;
};

// Nothing typed before the request to enlarge the window is delivered while it shows.
std::optional<KeyEvent> TerminalBackend::NextKey(bool wait, bool consume) {
  StreamKeyWait streamWait(*this);
  HandleSignals();  // a resize that came meanwhile may show the request
  for (;;) {
    while (!queue_.empty() && std::holds_alternative<MouseEvent>(queue_.front())) queue_.pop_front();
    if (!queue_.empty() && !requestShown_) {
      KeyEvent key = std::get<KeyEvent>(queue_.front());
      if (consume) queue_.pop_front();
      return key;
    }
    if (!PumpInput(wait)) return std::nullopt;
  }
}

std::optional<InputEvent> TerminalBackend::ReadInput(bool wait) {
  StreamKeyWait streamWait(*this);
  HandleSignals();
  for (;;) {
    if (!queue_.empty() && !requestShown_) {
      InputEvent event = queue_.front();
      queue_.pop_front();
      return event;
    }
    if (!PumpInput(wait)) return std::nullopt;
  }
}

// Decodes what is buffered, reading (and with `wait`, waiting) for more when nothing is.
// False when nothing could be read without waiting. Throws InputClosed at the end of input.
bool TerminalBackend::PumpInput(bool wait) {
  HandleSignals();
  CheckOutput();
  if (!source_.HasBuffered()) {
    if (source_.Ended()) throw InputClosed("the keyboard input has ended");
    if (!WaitForInput(wait ? -1 : 0)) return false;
    source_.ReadAvailable();
  }
  DecodeBuffered();
  return true;
}

// Keys and mouse reports that come while the request to enlarge the window shows are
// dropped: the sysop cannot see what they would act on.
void TerminalBackend::DecodeBuffered() {
  while (source_.HasBuffered()) {
    DecodeResult result = DecodeInput(source_, escDelay_);
    if (result.event && !requestShown_) queue_.push_back(*result.event);
  }
}

// Waits in poll() on the keyboard and the signal pipe (no periodic wake-up), handling the
// signals that come in meanwhile. True when the keyboard has something to read (or ended).
// An output of its own (a pipe) is watched too: when its reader leaves (or a terminal of
// its own hangs up), the wait ends with OutputClosed rather than going on for keys whose
// answers nobody would see.
bool TerminalBackend::WaitForInput(int timeoutMs) {
  const int watchedOutput = outputFd_ != inputFd_ ? outputFd_ : -1;
  for (;;) {
    // A negative descriptor is skipped by poll().
    pollfd fds[3] = {{inputFd_, POLLIN, 0}, {LoopSignalFd(), POLLIN, 0}, {watchedOutput, 0, 0}};
    const int ready = poll(fds, 3, timeoutMs);
    if (ready < 0 && errno != EINTR) return true;  // the read will report what is wrong
    if (ready == 0) return false;
    if (ready > 0) {
      if ((fds[2].revents & (POLLERR | POLLHUP)) != 0) outputClosed_ = true;
      if (fds[1].revents != 0) HandleSignals();
      CheckOutput();
      if (fds[0].revents != 0) return true;
    }
    if (timeoutMs == 0) return false;
  }
}

// --- Time ----------------------------------------------------------------------

void TerminalBackend::Delay(int milliseconds) {
  // Output is never held back, so there is nothing to flush. Keys typed meanwhile stay
  // in the terminal's queue, except while the request to enlarge the window shows: those
  // are read and dropped as they come. Signals are answered while sleeping.
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return;
    const int keyboard = requestShown_ && !source_.Ended() ? inputFd_ : -1;
    pollfd fds[2] = {{LoopSignalFd(), POLLIN, 0}, {keyboard, POLLIN, 0}};
    if (poll(fds, 2, static_cast<int>(left)) <= 0) continue;
    if (fds[0].revents != 0) HandleSignals();
    if (fds[1].revents != 0 && requestShown_) {
      source_.ReadAvailable();
      DecodeBuffered();
    }
  }
}

DosDate TerminalBackend::Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

DosTime TerminalBackend::Now() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm local{};
  localtime_r(&ts.tv_sec, &local);
  return {local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(ts.tv_nsec / 10'000'000)};
}

int TerminalBackend::AvailableRows() {
  const auto size = QueryTerminalSize(outputIsTerminal_ ? outputFd_ : inputFd_);
  return size ? size->rows : 25;
}

void TerminalBackend::Beep() {
  Write("\a");
  CheckOutput();
}

// One write per frame; the loop only continues a write the kernel cut short. A write into
// a pipe whose reader left marks the output closed and nothing more is sent; it does not
// throw, so that giving the terminal back (its modes above all) runs to the end on every
// way out.
void TerminalBackend::Write(std::string_view bytes) {
  while (!bytes.empty() && !outputClosed_) {
    ssize_t n = write(outputFd_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      pollfd fd{outputFd_, POLLOUT, 0};
      poll(&fd, 1, -1);
    } else if (n < 0 && errno == EPIPE) {
      outputClosed_ = true;  // the reader of the pipe left
    } else {
      return;  // this write is lost; a terminal that hung up shows as the end of input
    }
  }
}

// Called by every operation that writes or waits, once it has done what it could.
void TerminalBackend::CheckOutput() const {
  if (outputClosed_) throw OutputClosed("the terminal output is closed");
}

std::unique_ptr<Backend> OpenTerminalBackend() {
  return std::make_unique<TerminalBackend>(STDIN_FILENO, STDOUT_FILENO);
}

}  // namespace console::terminal
