#pragma once
// The files that a run must not write a level file over: every "*.MAP" found (the maps,
// and the files kept because they are no maps) and every level file written so far. Each
// is known by its identity on the disk, so that no other spelling, letter case, symlink
// or hard link reaches it unseen: two maps "A.MAP" and "a.MAP" reach one "A.MP1".
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fileio/dos_path.h"
#include "fileio/file_identity.h"

namespace gridsplit {

class FileClaims {
 public:
  // A file found by the search: it is read, kept or deleted, but never written.
  void ClaimInput(const std::string& name);
  // A level file that now holds level `level` of `mapName`.
  void ClaimLevel(const std::string& levelName, const std::string& mapName, int level);

  // Why the file that `levelName`, resolved as `where`, reaches must not be written
  // ("A.MP1 is B.MAP", "a.MP1 holds level 1 of A.MAP"), or nothing when the name reaches
  // no claimed file.
  std::optional<std::string> Conflict(const std::string& levelName, const fileio::ResolvedPath& where);

 private:
  struct Holder {
    std::string mapName;
    int level = 0;  // 0: the file found by the search itself
  };
  struct Claim {
    std::string name;  // the name that reaches the claimed file
    Holder holder;
  };
  // Claims are looked up on the disk only when a level name reaches a file that exists:
  // in the usual run every level file is new, and costs no look-up beyond its own.
  void IdentifyPending();

  std::vector<Claim> pending_;
  // A newer claim on an identity replaces an older one: a deleted map's inode may come
  // back as a level file created after it.
  std::map<fileio::FileIdentity, Holder> claims_;
};

}  // namespace gridsplit
