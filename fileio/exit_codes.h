#pragma once
// The process exit codes the programs end with, other than the run-time error numbers of
// the file steps (run_time_error.h). A batch file tells the ways a run ended apart by
// them, so each has one name and one value. The configuration entries that cannot be
// converted keep their own codes (54 to 71, and 82) in the configuration reader's table.

namespace fileio::exit_code {

// A normal end.
inline constexpr int kNormal = 0;
// The editor's start-up guards (tournament lock-out and penalty, missing game files)
// stop it without an error.
inline constexpr int kGuardedStop = 0;
// A command line refused: a malformed drive option, or an option the program does not
// take (for griddump any parameter starting with "-", for gridsplit any but its options).
inline constexpr int kBadOption = 1;
// The clock guard: a system date before 1993, or past the day count's range.
inline constexpr int kClockGuard = 6;
// The configuration file cannot be opened.
inline constexpr int kConfigNotFound = 50;
// More configuration entries than the file may hold.
inline constexpr int kConfigTooManyEntries = 51;
// Fewer configuration entries than the file must hold.
inline constexpr int kConfigTooFewEntries = 53;
// GRIDDUMP: the map named is no map (neither 29 units of 128 bytes nor a "PRISONS.MAP").
// The conventional code of a data format error; the configuration reader's own 65 is the
// editors', and GRIDDUMP and Gridsplit read no configuration.
inline constexpr int kNotAMap = 65;
// The terminal went away: its input ended, it hung up, or its output was closed (a pipe
// whose reader left). 128 + SIGHUP, as a shell reports a run that a hang-up ended.
inline constexpr int kTerminalGone = 129;
// Run-time error of a memory allocation that failed (heap overflow).
inline constexpr int kHeapOverflow = 203;

}  // namespace fileio::exit_code
