/*
 * Runs a command inside a tmux server of its own, so that a test can type into it, read its screen
 * and learn how it ended. Each session owns a temporary directory with the server's socket, its
 * configuration and the terminal settings recorded around the command. Session operations mostly
 * become short-lived tmux clients that reach the server through that socket. tmux reports nothing
 * back by itself, so waiting means asking again until an answer fits or a deadline passes.
 * Separate helpers run shell pipelines without a terminal and encode mouse reports as hex.
 */
#include "tests/e2e/tmux_harness.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace testsupport {

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(20);

struct CommandResult {
  // The exit code, or 128 plus the signal number when a signal ended the program: SIGTERM (15)
  // gives 143.
  int status = -1;
  std::string out, err;
};

// Runs a program directly (no shell) without TMUX in its environment, collecting what it
// writes to standard output and standard error.
CommandResult RunProgram(const std::vector<std::string>& argv) {
  // These pointers borrow the strings of argv, which must stay unchanged until the spawn; the
  // closing null ends the list.
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<char*> env;
  // The equals sign is part of the match, so TMUX_PANE and other longer names are still passed on.
  for (char** e = environ; *e != nullptr; ++e)
    if (std::strncmp(*e, "TMUX=", 5) != 0) env.push_back(*e);
  env.push_back(nullptr);

  int out[2], err[2];
  // Close-on-exec keeps the original pipe ends out of the child; the copies made by dup2 on 1 and
  // 2 lose the flag and stay open.
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its write ends, or read would never report end of file and the loop below
  // would not finish.
  close(out[1]);
  close(err[1]);
  CommandResult result;
  if (rc != 0) {
    close(out[0]);
    close(err[0]);
    // posix_spawnp returns the error number instead of setting errno, hence strerror(rc).
    throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(rc));
  }
  // Both pipes are watched together: reading one to its end first could deadlock with a child
  // blocked on the other, full one.
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open = 2;
  while (open > 0) {
    if (poll(fds, 2, -1) < 0 && errno != EINTR) break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        close(fds[i].fd);
        // poll skips a negative descriptor, so a finished pipe no longer wakes the loop. An
        // interrupted read keeps its pipe for the next round.
        fds[i].fd = -1;
        --open;
      }
    }
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

// Polls `condition` every short interval until it holds or the deadline passes.
template <typename Condition>
bool PollUntil(std::chrono::milliseconds deadline, Condition condition) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  for (;;) {
    // The condition is tested before the clock, so it runs at least once even with a zero
    // deadline.
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

std::string Trim(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
    text.pop_back();
  return text;
}

// The shell around the command: records the terminal settings before and after it. Its
// own messages ("Terminated") go to /dev/null so that they do not scroll the screen; an
// inner shell gives the command the terminal back as its standard error and then becomes
// the command (exec), so the command is the recording shell's only other child.
constexpr const char* kRecorder =
    "exec 3>&2 2>/dev/null; "
    "stty -a > \"$TARN_E2E_DIR/stty-before\"; "
    "sh -c 'exec \"$@\" 2>&3 3>&-' sh \"$@\"; status=$?; "
    "stty -a > \"$TARN_E2E_DIR/stty-after\"; "
    "exit $status";

}  // namespace

bool OnPath(std::string_view program) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  std::stringstream dirs(path);
  std::string dir;
  while (std::getline(dirs, dir, ':'))
    if (!dir.empty() && access((dir + "/" + std::string(program)).c_str(), X_OK) == 0) return true;
  return false;
}

bool TmuxSession::Available() { return OnPath("tmux"); }

TmuxSession::TmuxSession(const std::vector<std::string>& command, const Options& options) {
  std::string pattern = (std::filesystem::temp_directory_path() / "tarn-tmux-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in place, which is why pattern is a mutable
  // string.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  dir_ = pattern;
  socket_ = dir_ + "/socket";
  {
    // The inner block closes the stream, so the configuration is on disk before tmux reads it.
    std::ofstream conf(dir_ + "/tmux.conf");
    conf << "set -g remain-on-exit on\n"  // keep the pane to read the exit status
            "set -g status off\n"          // the pane is the whole window
            "set -g default-terminal \"" << options.term << "\"\n";
  }
  // A detached session has no client terminal to take its size from, so columns and rows are given
  // here. The -e variable tells the recorder where to write.
  std::vector<std::string> args = {"new-session", "-d", "-s", target_,
                                   "-x", std::to_string(options.columns),
                                   "-y", std::to_string(options.rows),
                                   "-c", options.workingDirectory.empty()
                                             ? std::filesystem::current_path().string()
                                             : options.workingDirectory,
                                   "-e", "TARN_E2E_DIR=" + dir_};
  for (const auto& [name, value] : options.environment) {
    args.push_back("-e");
    args.push_back(name + "=" + value);
  }
  // The last "sh" becomes the recorder's $0; the command's words follow as "$@" and need no
  // quoting.
  for (const std::string& a : {std::string("sh"), std::string("-c"), std::string(kRecorder), std::string("sh")})
    args.push_back(a);
  args.insert(args.end(), command.begin(), command.end());
  std::error_code error;
  // Resolved so that CommandPid can compare it with the /proc exe link. With the error argument, a
  // name that is no existing path leaves this empty instead of throwing.
  program_ = std::filesystem::canonical(command.front(), error);
  Tmux(args);
}

// The server goes before its directory. Its status is not checked, since it may have ended
// already, and exceptions must not leave a destructor.
TmuxSession::~TmuxSession() {
  try {
    Tmux({"kill-server"}, false);
  } catch (...) {
  }
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

std::string TmuxSession::Tmux(const std::vector<std::string>& args, bool check) {
  // The private socket keeps the session apart from the user's own server, and -f replaces the
  // user's configuration.
  std::vector<std::string> argv = {"tmux", "-S", socket_, "-f", dir_ + "/tmux.conf"};
  argv.insert(argv.end(), args.begin(), args.end());
  CommandResult result = RunProgram(argv);
  if (check && result.status != 0)
    throw std::runtime_error("tmux " + args.front() + " failed: " + result.err);
  return result.out;
}

std::string TmuxSession::Format(const std::string& format) {
  return Trim(Tmux({"display-message", "-p", "-t", target_, format}));
}

// tmux looks these up as key names, so "Enter" presses the key; SendText's -l would type its five
// letters.
void TmuxSession::SendKeys(const std::vector<std::string>& names) {
  std::vector<std::string> args = {"send-keys", "-t", target_};
  args.insert(args.end(), names.begin(), names.end());
  Tmux(args);
}

void TmuxSession::SendText(std::string_view text) { Tmux({"send-keys", "-t", target_, "-l", std::string(text)}); }

// Spaces are dropped and the digits cut into pairs, one argument per byte: "1b 5b" is sent as 1b
// and 5b.
void TmuxSession::SendHex(std::string_view hex) {
  std::vector<std::string> args = {"send-keys", "-t", target_, "-H"};
  std::string digits;
  for (char c : hex)
    if (c != ' ') digits += c;
  if (digits.size() % 2 != 0) throw std::invalid_argument("odd number of hex digits");
  for (std::size_t i = 0; i < digits.size(); i += 2) args.push_back(digits.substr(i, 2));
  Tmux(args);
}

std::string TmuxSession::Capture(bool colours, bool trailingBlanks) {
  std::vector<std::string> args = {"capture-pane", "-p", "-t", target_};
  if (colours) args.push_back("-e");
  if (trailingBlanks) args.push_back("-N");
  return Tmux(args);
}

// Rows count from 1; a row beyond the captured lines gives an empty string.
std::string TmuxSession::Row(int row) {
  std::stringstream lines(Capture());
  std::string line;
  for (int i = 1; std::getline(lines, line); ++i)
    if (i == row) return line;
  return {};
}

bool TmuxSession::WaitForText(std::string_view text, std::chrono::milliseconds deadline) {
  return PollUntil(deadline, [&] { return Capture().find(text) != std::string::npos; });
}

bool TmuxSession::WaitForTextGone(std::string_view text, std::chrono::milliseconds deadline) {
  return PollUntil(deadline, [&] { return Capture().find(text) == std::string::npos; });
}

bool TmuxSession::WaitForExit(std::chrono::milliseconds deadline) {
  return PollUntil(deadline, [&] {
    // The status comes last because it can be empty: the other two fields then still land in their
    // own variables.
    std::stringstream fields(Format("#{pane_dead} #{pid} #{pane_dead_status}"));
    std::string dead, server, status;
    fields >> dead >> server >> status;
    if (dead != "1") return false;
    if (!status.empty()) return true;
    // The pane's terminal has closed but tmux has no status yet. It reaps the process on
    // SIGCHLD, and the utempter helper it runs as a pane closes can swallow that signal;
    // a repeated SIGCHLD to this test's own server makes it look again.
    kill(std::stoi(server), SIGCHLD);
    return false;
  });
}

// Empty while the command runs or before tmux has its status. The recorder passes the command's
// own status on as its exit code.
std::optional<int> TmuxSession::ExitStatus() {
  if (Format("#{pane_dead}") != "1") return std::nullopt;
  const std::string status = Format("#{pane_dead_status}");
  if (status.empty()) return std::nullopt;
  return std::stoi(status);
}

int TmuxSession::CommandPid() {
  const std::string shell = Format("#{pane_pid}");
  const std::string children = "/proc/" + shell + "/task/" + shell + "/children";
  int pid = 0;
  // The shell's child is `stty` first, then the inner shell, which becomes the command.
  PollUntil(std::chrono::seconds(10), [&] {
    // The first child listed may still be stty or the inner shell; its exe link then differs from
    // program_ and the poll goes on.
    std::ifstream in(children);
    if (!(in >> pid)) return false;
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", error);
    return !error && exe == program_;
  });
  if (pid == 0) throw std::runtime_error("the command did not start");
  return pid;
}

std::string TmuxSession::MouseModes() { return Format("#{mouse_any_flag}#{mouse_sgr_flag}"); }

// Signals the command, not the recording shell, which lives on to write stty-after.
void TmuxSession::Signal(int signal) {
  if (kill(CommandPid(), signal) != 0) throw std::runtime_error("kill failed");
}

void TmuxSession::Resize(int columns, int rows) {
  Tmux({"resize-window", "-t", target_, "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

// A file that does not exist yet reads as empty text, which SttyBefore takes as "not written yet".
std::string TmuxSession::ReadFileText(const std::string& name) const {
  std::ifstream in(dir_ + "/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string TmuxSession::SttyBefore() {
  std::string text;
  PollUntil(std::chrono::seconds(10), [&] { return !(text = ReadFileText("stty-before")).empty(); });
  return text;
}

// Does not wait, so call it after WaitForExit: the recorder writes the file before it exits.
std::string TmuxSession::SttyAfter() { return ReadFileText("stty-after"); }

std::string TmuxSession::SttyNow() {
  return RunProgram({"stty", "-a", "-F", Format("#{pane_tty}")}).out;
}

// The shell runs the line, so cd, quotes and redirections work; standard error is returned only if
// the line redirects it. A signalled shell gives status -1.
std::string RunPiped(const std::string& commandLine, int* status) {
  std::string output;
  FILE* pipe = ::popen(commandLine.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
  const int raw = ::pclose(pipe);
  if (status != nullptr) *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return output;
}

// For example button 0, column 8, row 9 and final 'm' give ESC[<0;8;9m, in hex 1b5b3c303b383b396d,
// ready for SendHex.
std::string SgrMouseReport(int button, int column, int row, char final) {
  static const char* digits = "0123456789abcdef";
  const std::string bytes =
      "\x1b[<" + std::to_string(button) + ";" + std::to_string(column) + ";" + std::to_string(row) + final;
  std::string hex;
  // The unsigned type keeps c >> 4 within 0 to 15 for bytes above 0x7f too.
  for (const unsigned char c : bytes) {
    hex += digits[c >> 4];
    hex += digits[c & 15];
  }
  return hex;
}

// The press and its release go out as one string; SGR marks the release by a small m as the final
// byte.
std::string SgrLeftClick(int column, int row) {
  return SgrMouseReport(0, column, row) + SgrMouseReport(0, column, row, 'm');
}

}  // namespace testsupport
