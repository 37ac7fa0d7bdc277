#include "zuverir/test_path.h"

#include <string>

#include "fileio/dos_name_match.h"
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

}  // namespace zuverir
