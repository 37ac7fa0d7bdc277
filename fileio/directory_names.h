#pragma once
// The lookup of one name in one directory, from a remembered listing. Creating many new
// files in one large directory (a map split writes five for every map) would otherwise
// read the whole directory once for every new name, and looking each name up on its own
// costs a call per name and step. A listing is used only while the directory is the one
// that was read and its modification time is unchanged, so each lookup costs one look at
// the directory; the file layer's own creations and deletions keep the listing up to date.
#include <string>
#include <string_view>
#include <vector>

namespace fileio::detail {

struct NameLookup {
  enum class Outcome {
    kNoDirectory,  // `dir` is missing or is no directory
    kFound,        // `name` is there: the name as given, or else its lowest case-blind match
    kAbsent,       // no name in `dir` matches: a new file would be created under the name as given
    kUnreadable,   // the name is not there as given and `dir` cannot be listed (`err`)
  };
  Outcome outcome = Outcome::kAbsent;
  std::string name;          // kFound: the name as it is in the directory
  bool regularFile = false;  // kFound: the directory shows a regular file (no symlink)
  int err = 0;               // kUnreadable: the errno of the listing
};

// Looks `component` up in `dir` (empty: the current directory): the name as given wins,
// otherwise the lowest name in byte order that equals it without regard to case.
// `nameOfAFile`: the last name of a path, not a directory on the way.
NameLookup LookUpName(const std::string& dir, std::string_view component, bool nameOfAFile = false);

// The names of `dir` from a remembered listing that still holds, without reading the
// directory; false where none holds.
bool HeldNames(const std::string& dir, std::vector<std::string>& names);

// This layer has just created, or removed, the file at `hostPath`.
void NoteNameCreated(const std::string& hostPath);
void NoteNameRemoved(const std::string& hostPath);

// The directories on the way to a game's files, resolved once for the run: the host
// directory that an absolute DOS directory path (`key`, as the resolver spells it)
// reached, or nullptr. Only the last directory is looked at again on each lookup, so a
// directory on the way that another program renames or removes meanwhile is noticed
// there (it is gone) and the path is then resolved afresh.
const std::string* RememberedDirectory(const std::string& key);
void RememberDirectory(const std::string& key, const std::string& hostDir);
void ForgetDirectory(const std::string& key);

// Forgets every listing and remembered directory (for tests that change directories
// behind the layer's back).
void ForgetDirectoryNames();

}  // namespace fileio::detail
