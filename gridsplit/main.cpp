// Gridsplit: every five-level map of the current directory into per-level files.
#include "console/line/line_output.h"
#include "console/line/utility_main.h"
#include "gridsplit/gridsplit.h"

int main(int argc, char** argv) {
  console::line::LineOutput out(console::line::WriteToStdout, console::line::StdoutIsTerminal());
  return console::line::RunUtility({argv + 1, argv + argc}, out, gridsplit::RunGridsplit);
}
