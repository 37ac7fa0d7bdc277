#pragma once
// The directory test of the configuration: can a file be made in the directory part of a
// name? Names go through the file layer, so drive letters follow the drive map.
#include <string_view>

namespace zuverir {

// True when the directory part of `name` is invalid: a name with a drive and a colon not
// followed by "\" (relative to a drive's current directory), or a directory in which no
// new file can be created. A name without "\" is valid untested. The test makes a file of
// its own under a name no other file has and deletes it again (fileio/probe_file.h).
bool TestPath(std::string_view name);

}  // namespace zuverir
