#pragma once
// tarncheck: a read-only health check of a game directory. It reads the files the checks
// of gamecheck judge, each up to its bound, hands the bytes to them and writes one line
// for each finding, then a line with their count.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/program_frame.h"

namespace tarncheck {

inline constexpr int kSound = 0;         // no findings (also --help)
inline constexpr int kFindings = 1;      // at least one finding
inline constexpr int kBadArguments = 1;  // a command line refused, as the frame refuses one

// Where the report goes: the bytes, and whether they may be coloured.
struct ReportOutput {
  std::function<void(std::string_view)> write;
  bool colour = false;
};

// Runs the check on the parameters after the drive options and returns the exit code.
// A file step that fails throws fileio::RunTimeError (its number is the exit code); a
// configuration that cannot be read ends the run through fileio::Halt after a line
// saying so.
int RunTarncheck(const ReportOutput& output, const std::vector<std::string>& params);

// RunTarncheck as the body of the program frame; the frame's own lines go to its output.
frame::ProgramBody TarncheckBody(ReportOutput output);

}  // namespace tarncheck
