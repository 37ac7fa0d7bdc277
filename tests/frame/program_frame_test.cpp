// The program frame run in-process: each way a program's body can end and the exit code
// and lines it gives, the drive options, and writes that fail under a file-size limit or
// into a pipe whose reader left, with the signals that would otherwise end the process.
#include "frame/program_frame.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "console/terminal_gone.h"
#include "fileio/dos_path.h"
#include "fileio/exit_codes.h"
#include "fileio/halt.h"
#include "fileio/record_file.h"
#include "fileio/run_time_error.h"
#include "tests/support/temp_dir.h"

namespace frame {
namespace {

using console::line::LineOutput;
namespace exit_code = fileio::exit_code;

// The frame's report through a plain (not terminal) line output.
struct FrameRun {
  int exitCode = -1;
  std::string text;
  bool bodyRan = false;
};

FrameRun RunCaptured(const std::vector<std::string>& args, const std::function<int(LineOutput&)>& body) {
  FrameRun run;
  LineOutput out([&run](std::string_view bytes) { run.text += bytes; }, false);
  run.exitCode = RunProgram(args, out, [&](LineOutput& lines, const std::vector<std::string>&) {
    run.bodyRan = true;
    return body(lines);
  });
  return run;
}

// Sets the default action of `signal`, which ends the process: a frame that failed to
// ignore it would take the test program down.
void DefaultAction(int signal) {
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
}

struct EndCase {
  const char* name;
  std::function<int(LineOutput&)> body;
  int exitCode;
  std::string text;
};

// Each run starts with the file layer as a fresh process has it: a drive mapped and a
// drive missed by one run are not there for the next, as in-process runs of the tests
// and the random-key harness rely on.
TEST(ProgramFrame, EachRunStartsWithoutTheDrivesOfTheRunBefore) {
  testsupport::TempDir dir;
  const FrameRun first = RunCaptured({"--drive", "C:=" + dir.Path(), "X"}, [](LineOutput&) {
    EXPECT_EQ(fileio::CurrentDriveMap().drives.size(), 1u);
    EXPECT_EQ(fileio::ResolveDosPath("Q:\\TNCONFIG.DAT").error, fileio::error::kPathNotFound);
    return 0;
  });
  EXPECT_EQ(first.text, "Drive Q: is not mapped; name its directory with --drive Q:=DIR\n");

  const FrameRun second = RunCaptured({"X"}, [](LineOutput&) {
    EXPECT_TRUE(fileio::CurrentDriveMap().drives.empty());
    EXPECT_FALSE(fileio::MissedDrive().has_value());
    return 0;
  });
  EXPECT_TRUE(second.bodyRan);
  EXPECT_EQ(second.text, "");
}

TEST(ProgramFrame, EachWayTheBodyEndsGivesItsCodeAndReport) {
  const std::vector<EndCase> cases = {
      {"returns its code", [](LineOutput&) { return 3; }, 3, ""},
      {"halts", [](LineOutput&) -> int { fileio::Halt(53); }, 53, ""},
      {"file step fails",
       [](LineOutput&) -> int { throw fileio::RunTimeError(101, "run-time error 101 writing record 2 of /g/F.TN"); },
       101, "Run-time error 101 writing record 2 of /g/F.TN\n"},
      {"error without a step", [](LineOutput&) -> int { throw fileio::RunTimeError(5, ""); }, 5,
       "Run-time error 5\n"},
      {"report after half a line",
       [](LineOutput& out) -> int {
         out.Write("Splitting");
         throw fileio::RunTimeError(2, "run-time error 2 opening /g/A.MAP");
       },
       2, "Splitting\nRun-time error 2 opening /g/A.MAP\n"},
      {"allocation fails", [](LineOutput&) -> int { throw std::bad_alloc(); }, exit_code::kHeapOverflow,
       "Run-time error 203: out of memory\n"},
      {"keyboard gone", [](LineOutput&) -> int { throw console::InputClosed("hung up"); },
       exit_code::kTerminalGone, ""},
  };
  for (const EndCase& c : cases) {
    const FrameRun run = RunCaptured({}, c.body);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.name;
    EXPECT_EQ(run.text, c.text) << c.name;
  }
}

TEST(ProgramFrame, MalformedDriveOptionIsRefusedBeforeTheBodyRuns) {
  const std::array<std::vector<std::string>, 3> malformed = {{
      {"--drive", "nonsense", "V.MAP"},
      {"--drive", "CC:=/srv"},
      {"--drive"},
  }};
  for (const auto& args : malformed) {
    const FrameRun run = RunCaptured(args, [](LineOutput&) { return 0; });
    const std::string shown = args.size() > 1 ? " " + args[1] : "";
    EXPECT_EQ(run.exitCode, exit_code::kBadOption) << args.size();
    EXPECT_EQ(run.text, "Bad option --drive" + shown + "; write it as --drive X:=DIR\n");
    EXPECT_FALSE(run.bodyRan);
  }
}

// A pipe whose reader has gone; SIGPIPE is left at its default action, so only a frame
// that ignores it lets the write fail with EPIPE instead of ending the process.
class ClosedPipe {
 public:
  ClosedPipe() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    close(fds[0]);
    writeEnd_ = fds[1];
    DefaultAction(SIGPIPE);
  }
  ~ClosedPipe() { close(writeEnd_); }
  int WriteEnd() const { return writeEnd_; }

 private:
  int writeEnd_ = -1;
};

TEST(ProgramFrame, OutputWhoseReaderLeftEndsTheRunAsAHangUp) {
  ClosedPipe pipe;
  LineOutput out([&pipe](std::string_view bytes) { console::line::WriteToFd(pipe.WriteEnd(), bytes); }, false);
  bool carriedOn = false;
  const int exitCode = RunProgram({}, out, [&](LineOutput& lines, const std::vector<std::string>&) {
    lines.WriteLine("Splitting A.MAP");
    lines.Flush();
    carriedOn = true;
    return 0;
  });
  EXPECT_EQ(exitCode, exit_code::kTerminalGone);
  EXPECT_FALSE(carriedOn);
}

TEST(ProgramFrame, RunTimeErrorOutranksTheOutputClosingUnderItsReport) {
  ClosedPipe pipe;
  LineOutput out([&pipe](std::string_view bytes) { console::line::WriteToFd(pipe.WriteEnd(), bytes); }, false);
  const int exitCode = RunProgram({}, out, [](LineOutput&, const std::vector<std::string>&) -> int {
    throw fileio::RunTimeError(101, "run-time error 101 writing");
  });
  EXPECT_EQ(exitCode, 101);
}

// The file-size limit of this process while alive; SIGXFSZ at its default action.
class RawFileSizeLimit {
 public:
  explicit RawFileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
    DefaultAction(SIGXFSZ);
  }
  ~RawFileSizeLimit() { setrlimit(RLIMIT_FSIZE, &previous_); }
  RawFileSizeLimit(const RawFileSizeLimit&) = delete;
  RawFileSizeLimit& operator=(const RawFileSizeLimit&) = delete;

 private:
  rlimit previous_{};
};

TEST(ProgramFrame, WritePastTheFileSizeLimitFailsAsAFullDisk) {
  testsupport::TempDir dir;
  testsupport::ScopedCurrentDir inDir(dir.Path());
  constexpr std::size_t kRecordSize = 82;
  const std::vector<std::uint8_t> record(kRecordSize, 0x41);
  fileio::RecordFile::Create("NEWS.TN", kRecordSize).Write(0, record);

  FrameRun run;
  {
    const RawFileSizeLimit limit(2 * kRecordSize + 10);  // the third record is cut short
    run = RunCaptured({}, [&](LineOutput&) {
      fileio::RecordFile file = fileio::RecordFile::Open("NEWS.TN", kRecordSize);
      for (std::uint32_t n = 1; n < 5; ++n) file.Write(n, record);
      return 0;
    });
  }
  EXPECT_EQ(run.exitCode, fileio::error::kDiskWrite);
  EXPECT_EQ(run.text.rfind("Run-time error 101 writing record 2 of ", 0), 0u) << run.text;
  EXPECT_EQ(dir.ReadFile("NEWS.TN").size(), 2 * kRecordSize);  // the torn record undone
}

}  // namespace
}  // namespace frame
