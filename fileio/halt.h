#pragma once
// A deliberate end of the program with an exit code (configuration errors, guards).
// Libraries throw it; each program's main catches it and runs its exit report.

namespace fileio {

struct HaltRequest {
  int code;
};

[[noreturn]] inline void Halt(int code) { throw HaltRequest{code}; }

}  // namespace fileio
