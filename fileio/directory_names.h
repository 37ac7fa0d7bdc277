#pragma once
// Case-blind lookup of a name in a directory, from a remembered listing. Creating many
// new files in one large directory (a map split writes five for every map) would
// otherwise read the whole directory once for every new name. A listing is used only
// while the directory is the one that was read and its modification time is unchanged;
// the file layer's own creations and deletions keep it up to date.
#include <optional>
#include <string>
#include <string_view>

namespace fileio::detail {

// The lowest name in byte order in `dir` (empty: the current directory) that equals
// `component` without regard to case. `err` is set to the errno when the directory
// exists but cannot be read (0 otherwise).
std::optional<std::string> FindCaseMatch(const std::string& dir, std::string_view component, int& err);

// This layer has just created, or removed, the file at `hostPath`.
void NoteNameCreated(const std::string& hostPath);
void NoteNameRemoved(const std::string& hostPath);

// Forgets every listing (for tests that change directories behind the layer's back).
void ForgetDirectoryNames();

}  // namespace fileio::detail
