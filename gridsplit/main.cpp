// Gridsplit: every five-level map of the current directory into per-level files.
#include "console/line/line_output.h"
#include "frame/program_frame.h"
#include "gridsplit/gridsplit.h"

int main(int argc, char** argv) {
  console::line::LineOutput out(console::line::WriteToStdout, console::line::StdoutIsTerminal());
  return frame::RunProgram({argv + 1, argv + argc}, out, gridsplit::RunGridsplit);
}
