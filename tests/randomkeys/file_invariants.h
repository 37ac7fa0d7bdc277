#pragma once
// What a session may have done to the game directory. A file that no rule names is left
// as it was, byte for byte and mode for mode; no entry vanishes, and only a file the
// program replaces whole appears. A file a rule names holds whole records, and the bytes
// the program never names stay as they were; a file of a kWholeFile rule may come and go
// and is left to the program's own checks.
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "gamedata/record_layout.h"
#include "tests/randomkeys/game_files.h"

namespace randomkeys {

enum class FileChange {
  // Whole records; in each record that was there only the named fields' bytes change;
  // records may be added at the end, none taken away.
  kRecordsInPlace,
  // The old bytes stay in front; whole records are added.
  kAppendRecords,
  // The old bytes stay in front; anything may follow (plain text lines).
  kAppendText,
  // A file the program writes whole under a new name and renames into place: it may
  // appear, and is whole records (recordSize) or any text (recordSize 0).
  kReplacedWhole,
  // Created, replaced, marked or erased whole by the program (a settings file, a marker):
  // it may come and go and its mode may change; the program's own checks judge it.
  kWholeFile,
  // A file that was not there and appeared under a name the sysop typed (a map saved
  // under a new name): the program's own checks judge it. Such a rule never covers a
  // file that was there before.
  kAppearedOnly,
};

struct FileRule {
  std::string name;  // as in the directory, or a DOS wildcard ("BASE*.TN") that an exact name outranks
  FileChange change = FileChange::kRecordsInPlace;
  std::size_t recordSize = 0;  // the two record changes
  std::span<const gamedata::FieldSpec> namedFields;  // kRecordsInPlace
};

// The faults found, one line each, naming the file and what is wrong; empty when none.
std::vector<std::string> CheckFiles(const GameFiles& before, const GameFiles& after,
                                    std::span<const FileRule> rules);

}  // namespace randomkeys
