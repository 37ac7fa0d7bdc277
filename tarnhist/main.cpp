// tarnhist [GAMEDIR]: the history of the saves made in a game directory, and their undo.
#include "console/line/line_output.h"
#include "frame/program_frame.h"
#include "tarnhist/tarnhist.h"

int main(int argc, char** argv) {
  using namespace console::line;
  LineOutput out(WriteToStdout, false);
  return frame::RunProgram({argv + 1, argv + argc}, out, tarnhist::TarnhistBody(WriteToStdout));
}
