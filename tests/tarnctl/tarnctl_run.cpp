#include "tests/tarnctl/tarnctl_run.h"

#include "fileio/halt.h"
#include "fileio/run_time_error.h"
#include "tarnctl/tarnctl.h"
#include "tests/support/captured_stderr.h"

namespace tarnctl::testing {

Run RunTool(const std::vector<std::string>& args, const std::string& input) {
  Run run;
  const Streams io{[&run](std::string_view text) { run.out += text; },
                   [&run](std::string_view text) { run.err += text; }, [&input] { return input; }};
  // A refused command line goes to standard error itself, as every program's does.
  testsupport::CapturedStderr refusal;
  try {
    run.exitCode = RunTarnctl(args, io);
  } catch (const fileio::RunTimeError& error) {
    run.exitCode = error.Number();
    run.err += error.what();
  }
  run.err += refusal.Text();
  return run;
}

}  // namespace tarnctl::testing
