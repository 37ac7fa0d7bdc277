#pragma once
// The temporary files of whole-file replacements. Each one is locked (flock) by its writer
// from the moment it is made until it is renamed over its target, so one that nobody holds
// was left by a writer that died in between (a kill, a power cut): the next replacement
// in that directory removes it, and the directory search never lists one, so a map list
// or a scan never takes a half-written copy for a game file.
#include <string>
#include <string_view>

namespace fileio::detail {

// Every temporary's name starts with this: a dot, so it is no DOS name either.
inline constexpr std::string_view kReplacementPrefix = ".tarn-replace-";

bool IsReplacementTemporary(std::string_view name);

// Locks a temporary file just made. False when a sweep in another program removed it
// before the lock was taken: the caller makes another.
bool HoldTemporary(int fd);

// Removes the temporaries in `directory` ("" for the current one, else ending in '/')
// that no writer holds; once per directory in a process. Its failures change nothing
// for the caller and are ignored. The sweep is housekeeping of files no program reads,
// so it makes its calls directly, past the file-step switch: a session's recorded steps
// stay those of its own work.
void SweepStaleTemporaries(const std::string& directory);

// Forgets which directories were swept (for tests that sweep one again).
void ForgetSweptDirectories();

}  // namespace fileio::detail
