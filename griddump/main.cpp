// GRIDDUMP: map file in, text listing out.
#include "console/line/line_output.h"
#include "frame/program_frame.h"
#include "griddump/griddump.h"

int main(int argc, char** argv) {
  console::line::LineOutput out(console::line::WriteToStdout, console::line::StdoutIsTerminal());
  return frame::RunProgram({argv + 1, argv + argc}, out, griddump::RunGriddump);
}
