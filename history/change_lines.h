#pragma once
// What a journaled save changed, told in the game's own terms: a record file's records by
// number and their fields by the editors' field names, with the old and the new value
// ("USERFILE.TN record 7 (MOTHBALL): crystals 26300 → 124600"); a map's levels by the
// cells changed ("DROVALT.MAP level 2: 14 cells"); a news line by its text; any other
// file by the bytes changed. Texts come out in UTF-8.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fileio/journal_format.h"

namespace history {

// One change of a save: the file and what in it (a record, a level), and what changed.
struct ChangeLine {
  std::string file;                     // as the journal names it
  std::optional<std::uint32_t> record;  // the record or level number, where the file has them
  std::string where;                    // "record 7 (MOTHBALL)", "level 2", or ""
  std::string what;                     // "crystals 26300 → 124600", "14 cells", "made new"
  std::string Text() const;             // "FILE where: what"
};

// The changes of one transaction, in the order of its regions.
std::vector<ChangeLine> DescribeChanges(const fileio::journal::TransactionRecord& record);

// True for the lines a save appended to the news log: an undo leaves them, as the log
// tells what happened, and later lines follow them.
bool LeftAloneByUndo(const fileio::journal::Region& region);

// What stands in the way of undoing `record` in the directory `directory`: the first
// place whose bytes on the disk are no longer those the save wrote, named as a record or
// level where the file has them ("BASES.TN record 13 has changed since"), or nothing when every region
// still holds what it wrote. The regions LeftAloneByUndo are not looked at.
std::optional<std::string> ChangedSince(const std::string& directory, const fileio::journal::TransactionRecord& record);

}  // namespace history
