/*
 * Renames a player in four companion files, one after another, and describes the same four name
 * fields as a table.
 */
#include "gamedata/handle_rename.h"

#include "common/name_tables.h"
#include "gamedata/bank_account.h"
#include "gamedata/base_record.h"
#include "gamedata/prison_record.h"
#include "gamedata/squadron_record.h"

namespace gamedata {

std::span<const HandleField> CompanionHandleFields() {
  // The rows follow the order of the calls in RenameHandleInCompanionFiles, so the two must change
  // together. The array is static because the returned span only points at it. Only the bank row
  // has a free name, so HandleField::Renames can refuse a name there that it accepts elsewhere.
  static constexpr HandleField kFields[] = {
      {common::kPrisonFileName, kPrisonRecordSize, kFirstCell, kLastCell, PrisonRecord::kPrisonerName.spec},
      {common::kBasesFileName, kBaseRecordSize, kFirstBase, kLastBase, BaseRecord::kOwnerName.spec},
      {common::kBankFileName, kBankRecordSize, kFirstAccount, kLastAccount, BankAccount::kAccountName.spec,
       kFreeAccountName},
      {common::kSquadronFileName, kSquadronRecordSize, kFirstSquadron, kLastSquadron, SquadronRecord::kLeaderName.spec},
  };
  return kFields;
}

void RenameHandleInCompanionFiles(const std::string& gamePath, std::string_view oldHandle,
                                  std::string_view newHandle) {
  if (oldHandle.empty() || oldHandle == newHandle) return;
  RenamePrisoner(gamePath, oldHandle, newHandle);
  RenameBaseOwner(gamePath, oldHandle, newHandle);
  RenameAccountHolder(gamePath, oldHandle, newHandle);
  RenameSquadronLeader(gamePath, oldHandle, newHandle);
}

}  // namespace gamedata
