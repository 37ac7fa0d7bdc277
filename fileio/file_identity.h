#pragma once
// Which file on the disk a name reaches. Two names reach the same file when their
// identities are equal, whatever their spelling, letter case, path, symlinks or hard
// links: a program that reads one file and writes another asks this before it writes.
#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

namespace fileio {

struct ResolvedPath;

struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  friend auto operator<=>(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the file that the DOS name reaches (symlinks followed), or nothing
// when no file is there yet (or it cannot be looked at).
std::optional<FileIdentity> IdentityOf(std::string_view dosName);
// The same for a name already resolved: a name the resolution saw free costs no look.
std::optional<FileIdentity> IdentityOf(const ResolvedPath& resolved);

// True when both names reach one existing file.
bool IsSameFile(std::string_view dosNameA, std::string_view dosNameB);

}  // namespace fileio
