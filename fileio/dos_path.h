#pragma once
// The one name resolver: turns a DOS file name (backslashes, an optional drive letter,
// any letter case) into a path on this Linux host.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fileio {

// Drive letters (upper case) mapped to host directories by `--drive X:=DIR`.
struct DriveMap {
  std::map<char, std::string> drives;
};

// Parses one "X:=DIR" option into the map; false when the text is not of that form.
bool AddDriveMapping(std::string_view option, DriveMap& map);

// Takes the leading "--drive X:=DIR" options (also written "--drive=X:=DIR") off the
// command line into `map`. Returns the value of the first malformed one, if any; the
// options before it are taken all the same.
std::optional<std::string> TakeDriveOptions(std::vector<std::string>& args, DriveMap& map);

// The drive map in force for every later name resolution. Set once at start-up by each
// program from its command line; tests set it per case.
void SetDriveMap(DriveMap map);
const DriveMap& CurrentDriveMap();

// The drive letter (upper case) of a name that starts with a drive the map does not hold,
// if it does; the name is not looked up.
std::optional<char> UnmappedDriveOf(std::string_view dosName);

// The first drive letter that a name used but the drive map did not hold, if any.
// A program reports it once after its last screen.
std::optional<char> MissedDrive();
void ClearMissedDrive();

struct ResolvedPath {
  std::string hostPath;  // usable with POSIX calls when error is 0
  int error = 0;  // 0, 3 (path not found: unmapped drive, missing directory), or the
                  // error of a directory that could not be read for a case-blind match
  // What the lookup saw of the last name, so that the step that follows need not look
  // again: nothing there (a new file's name), or a regular file that is no symlink.
  bool absent = false;
  bool regularFile = false;
};

// Resolves a DOS name: backslashes become slashes, a drive prefix goes through the
// drive map, and each component that does not exist as given is matched without regard
// to case (the lowest matching name in byte order wins). A last component that matches
// nothing is kept as given, so that a new file is created under the name as given.
// Each directory on the way is looked at once.
ResolvedPath ResolveDosPath(std::string_view dosName);

}  // namespace fileio
