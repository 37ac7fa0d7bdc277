// tarncheck [GAMEDIR]: reads a game directory and reports what is wrong in it.
#include <cstdlib>

#include "console/line/line_output.h"
#include "frame/program_frame.h"
#include "tarncheck/report_lines.h"
#include "tarncheck/tarncheck.h"

int main(int argc, char** argv) {
  using namespace console::line;
  const bool colour = tarncheck::WantsColour(StdoutIsTerminal(), std::getenv("TERM"), std::getenv("NO_COLOR"));
  LineOutput out(WriteToStdout, colour);
  return frame::RunProgram({argv + 1, argv + argc}, out, tarncheck::TarncheckBody({WriteToStdout, colour}));
}
