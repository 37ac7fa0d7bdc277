/*
 * Renames or frees prisoners in the nine cells of the prison file. Both ways end in UpdateRecords,
 * which reads all the cells before the first write and writes back only those whose bytes changed,
 * so the returned count is also the number of cells written.
 */
#include "gamedata/prison_record.h"

#include "common/name_tables.h"
#include "gamedata/record_io.h"

namespace gamedata {
namespace {

template <typename Change>
int UpdateCells(const std::string& gamePath, Change change) {
  auto prison = OpenGameFile(gamePath, common::kPrisonFileName, kPrisonRecordSize);
  const int changed = UpdateRecords<PrisonRecord>(
      prison, kFirstCell, kLastCell, [&](PrisonRecord& cell, std::uint32_t) { change(cell); });
  prison.Close();
  return changed;
}

}  // namespace

int RenamePrisoner(const std::string& gamePath, std::string_view oldHandle,
                   std::string_view newName) {
  return RenameInRecords<PrisonRecord>(gamePath, common::kPrisonFileName, kFirstCell, kLastCell,
                                       PrisonRecord::kPrisonerName, oldHandle, newName);
}

int ReleasePrisoner(const std::string& gamePath, std::string_view handle) {
  return UpdateCells(gamePath, [&](PrisonRecord& cell) {
    if (Get(cell, PrisonRecord::kPrisonerName) == handle) {
      // Only the length byte becomes 0; the old name's characters stay in the record behind it.
      Set(cell, PrisonRecord::kPrisonerName, "");
      Set(cell, PrisonRecord::kCellValue, 0);
    }
  });
}

}  // namespace gamedata
