#include "fileio/file_identity.h"

#include <sys/stat.h>

#include "fileio/dos_path.h"

namespace fileio {

std::optional<FileIdentity> IdentityOf(std::string_view dosName) { return IdentityOf(ResolveDosPath(dosName)); }

std::optional<FileIdentity> IdentityOf(const ResolvedPath& resolved) {
  if (resolved.error != 0 || resolved.absent) return std::nullopt;
  struct stat st {};
  if (::stat(resolved.hostPath.c_str(), &st) != 0) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

bool IsSameFile(std::string_view dosNameA, std::string_view dosNameB) {
  const std::optional<FileIdentity> a = IdentityOf(dosNameA);
  return a.has_value() && a == IdentityOf(dosNameB);
}

}  // namespace fileio
