#pragma once
// Finding out whether a new file can be made in a directory by making one: a file of the
// probe's own, under a name no other file has, created exclusively (never through a link,
// never over a file that is there), closed and removed again. Nothing that was in the
// directory before is opened, changed or removed, so a directory that others can write
// cannot turn the probe into a write or a deletion elsewhere.
#include <string_view>

namespace fileio {

// Every probe file's name starts with this: a dot, so it is no DOS name, and no program
// that lists the directory for DOS names takes it for one of its files.
inline constexpr std::string_view kProbeFilePrefix = ".tarn-probe-";

// Makes a probe file in the DOS directory `dosDirectory` (ending in "\", or empty for the
// current directory) and removes it again. Returns 0 when it could be made and closed,
// else the run-time error number of the step that failed. The removal is housekeeping: a
// probe file that cannot be removed, or whose name no longer reaches the file the probe
// made, is left as it is and does not change the result.
int TryProbeNewFile(std::string_view dosDirectory);

}  // namespace fileio
