#pragma once
// The directory test of the configuration: can a file be made in the directory part of a
// name? Names go through the file layer, so drive letters follow the drive map.
#include <string>
#include <string_view>
#include <vector>

namespace zuverir {

// True when the directory part of `name` is invalid: a name with a drive and a colon not
// followed by "\" (relative to a drive's current directory), or a directory in which no
// new file can be created. A name without "\" is valid untested. The test makes a file of
// its own under a name no other file has and deletes it again (fileio/probe_file.h).
bool TestPath(std::string_view name);

// What a refusal of these directories adds where they are on drives the drive map does
// not hold: which drives, and how to map them ("Drive D: is not mapped; map it with
// --drive D:=DIR"). Empty when every drive is mapped.
std::string UnmappedDriveNote(const std::vector<std::string>& directories);

}  // namespace zuverir
