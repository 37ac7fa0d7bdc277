#pragma once
// The regular files of a directory, taken whole, put back, and compared record by record
// with what they held before a session and after a session in which nothing failed.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

struct FileImage {
  std::vector<std::uint8_t> bytes;
  mode_t mode = 0644;
};

// Regular files by name; subdirectories and other kinds are left out.
using DirectorySnapshot = std::map<std::string, FileImage>;

DirectorySnapshot TakeSnapshot(const std::string& dir);
// Makes the directory hold exactly the snapshot's files again.
void RestoreSnapshot(const std::string& dir, const DirectorySnapshot& snapshot);

// The record size of the files whose names match `pattern` (a DOS wildcard, matched
// without regard to case); 0 for a file that is one whole, such as a settings or text
// file. The first rule that matches a name counts; a name no rule matches is one whole.
struct RecordRule {
  std::string pattern;
  std::size_t recordSize = 0;
  // A log that runs on: its old records stay, and the records added behind them are
  // only counted whole, not compared, since a run that ends early adds other lines than
  // the run in which nothing failed.
  bool appendedRecordsVary = false;
};

// The forms a file took between the writes of a session in which nothing failed, by
// name: a session that writes a record twice leaves it whole in its first new form when
// it stops between the two writes.
using FileHistory = std::map<std::string, std::vector<std::vector<std::uint8_t>>>;

// What is wrong with `now`, one line per fault: a name neither `before` nor `clean` has
// (a file left behind), a file of `before` that `clean` keeps but `now` lacks, a size
// that is not whole records, a file shorter than both its old and its new form, and a
// record (or a whole file) that is neither its old nor its new bytes nor those of a form
// in `history`; of a log that runs on, only its old records are compared.
std::vector<std::string> FindDamage(const DirectorySnapshot& before, const DirectorySnapshot& clean,
                                    const DirectorySnapshot& now, const std::vector<RecordRule>& rules,
                                    const FileHistory& history = {});

}  // namespace testsupport
