#include "zuverir/test_path.h"

#include <optional>
#include <string>

#include "fileio/dos_name_match.h"
#include "fileio/dos_path.h"
#include "fileio/probe_file.h"

namespace zuverir {

bool TestPath(std::string_view name) {
  const std::string upper = fileio::UpperAscii(name);
  const std::size_t lastSlash = upper.rfind('\\');
  if (lastSlash == std::string::npos) return false;
  if (upper.size() >= 2 && upper[1] == ':' && (upper.size() < 3 || upper[2] != '\\')) return true;
  // A file of the test's own, made and removed again: a file already in the directory
  // (one others may have put there, or a link to a file elsewhere) is never touched.
  return fileio::TryProbeNewFile(upper.substr(0, lastSlash + 1)) != 0;
}

std::string UnmappedDriveNote(const std::vector<std::string>& directories) {
  std::string drives;
  for (const std::string& directory : directories) {
    const std::optional<char> drive = fileio::UnmappedDriveOf(directory);
    if (drive && drives.find(*drive) == std::string::npos) drives += *drive;
  }
  if (drives.empty()) return {};
  if (drives.size() == 1) {
    const std::string drive = std::string(1, drives[0]) + ":";
    return "Drive " + drive + " is not mapped; map it with --drive " + drive + "=DIR";
  }
  std::string note = "Drives";
  for (char drive : drives) note += std::string(" ") + drive + ":";
  return note + " are not mapped; map each with --drive X:=DIR";
}

}  // namespace zuverir
