#pragma once
// Runs a program in a detached tmux session of a given size, for end-to-end tests: send it
// keys (tmux key names or raw bytes), read its screen as text (with colours if asked),
// wait for a text or for its end, read its exit status, signal it, and compare the
// terminal's settings (`stty -a`) from before it started and after it ended.
//
// Each session has its own tmux server on a private socket, so tests run in parallel.
// The command runs under a small shell that records `stty -a` of the pane's terminal
// before and after the command; the exit status is the command's (128 + n when signal n
// ended it, as shells report it).
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

class TmuxSession {
 public:
  struct Options {
    int columns = 80;
    int rows = 25;
    std::string workingDirectory;  // empty: the test's current directory
    std::map<std::string, std::string> environment;  // set in the command's environment
    std::string term = "xterm-256color";            // TERM in the pane
  };

  // True when a tmux program is on the PATH.
  static bool Available();

  // Starts `command`: a program given by its path, and its arguments. Throws
  // std::runtime_error when tmux cannot start it.
  TmuxSession(const std::vector<std::string>& command, const Options& options);
  explicit TmuxSession(const std::vector<std::string>& command) : TmuxSession(command, Options{}) {}
  ~TmuxSession();  // ends the server and everything in it
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Keys by tmux name ("F1", "Enter", "Escape", "C-c", "M-x", "BTab", "Up", "a").
  void SendKeys(const std::vector<std::string>& names);
  // Text typed as it stands (UTF-8).
  void SendText(std::string_view text);
  // Exact bytes, given as hex: "1b 5b 41" (blanks optional between pairs).
  void SendHex(std::string_view hex);

  // The pane as UTF-8 text, one line per row, trailing blanks removed; with `colours`,
  // with the SGR sequences that tmux uses to describe the colours. Once the command has
  // ended, tmux has scrolled the pane up one row for its "Pane is dead" line.
  // `trailingBlanks`: the blanks at the ends of rows too, with their colours.
  std::string Capture(bool colours = false, bool trailingBlanks = false);
  // Row `row` (1-based) of the plain capture.
  std::string Row(int row);

  // Waits until the pane shows `text`, polling until the deadline. False on time-out.
  bool WaitForText(std::string_view text, std::chrono::milliseconds deadline = std::chrono::seconds(10));
  // Until the pane no longer shows the text.
  bool WaitForTextGone(std::string_view text, std::chrono::milliseconds deadline = std::chrono::seconds(10));
  // Waits until the command (and its shell) has ended.
  bool WaitForExit(std::chrono::milliseconds deadline = std::chrono::seconds(10));
  // The exit status once ended; nothing while it runs.
  std::optional<int> ExitStatus();

  // Sends signal `signal` to the command (not to the recording shell).
  void Signal(int signal);
  // Whether the pane has mouse reports asked for, in SGR form ("11"), or none ("00").
  std::string MouseModes();
  void Resize(int columns, int rows);

  // `stty -a` of the pane's terminal just before the command started and just after it
  // ended (after WaitForExit), and now (while the pane lives).
  std::string SttyBefore();
  std::string SttyAfter();
  std::string SttyNow();

  // The process id of the command; waits for it to have started.
  int CommandPid();

 private:
  std::string Tmux(const std::vector<std::string>& args, bool check = true);
  std::string Format(const std::string& format);
  std::string ReadFileText(const std::string& name) const;

  std::string dir_;     // private directory: socket, configuration, stty records
  std::string socket_;
  std::string target_ = "probe";
  std::filesystem::path program_;  // the command's program, to tell it from the shells
};

// True when `program` is on the PATH.
bool OnPath(std::string_view program);

// Runs a shell command line with its output into a pipe and returns that output; the
// exit status goes to `status` when one is given (-1 when no exit code ended it).
std::string RunPiped(const std::string& commandLine, int* status = nullptr);

// An SGR mouse report (CSI < button ; column ; row M, or m for a release) as hex for
// SendHex; a left click is the press and the release at one cell.
std::string SgrMouseReport(int button, int column, int row, char final = 'M');
std::string SgrLeftClick(int column, int row);

}  // namespace testsupport

// Skips an end-to-end test on a machine without tmux.
#define REQUIRE_TMUX()                                \
  if (!::testsupport::TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed"
