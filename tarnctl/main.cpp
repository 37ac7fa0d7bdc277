// tarnctl: the game's records from the command line.
#include "console/line/line_output.h"
#include "frame/program_frame.h"
#include "tarnctl/tarnctl.h"

int main(int argc, char** argv) {
  using namespace console::line;
  LineOutput out(WriteToStdout, false);
  return frame::RunProgram({argv + 1, argv + argc}, out, tarnctl::TarnctlBody());
}
