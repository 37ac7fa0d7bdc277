#include "zuverir/test_path.h"

#include <string>

#include "fileio/dos_name_match.h"
#include "fileio/file_ops.h"
#include "fileio/text_file.h"

namespace zuverir {

bool TestPath(std::string_view name) {
  const std::string upper = fileio::UpperAscii(name);
  const std::size_t lastSlash = upper.rfind('\\');
  if (lastSlash == std::string::npos) return false;
  if (upper.size() >= 2 && upper[1] == ':' && (upper.size() < 3 || upper[2] != '\\')) return true;
  const std::string testFile = upper.substr(0, lastSlash + 1) + "TNPATHT.EST";
  fileio::TextWriter writer;
  if (fileio::TextWriter::TryCreate(testFile, writer) != 0) return true;
  if (writer.TryClose() != 0) return true;
  // The test file goes again; one that cannot be deleted leaves the directory usable.
  fileio::TryEraseFile(testFile);
  return false;
}

}  // namespace zuverir
