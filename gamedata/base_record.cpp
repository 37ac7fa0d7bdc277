/*
 * Decides whether a base record exists or is free, erases one in memory, and passes owner renames
 * on to the shared record renamer.
 */
#include "gamedata/base_record.h"

#include "common/name_tables.h"
#include "gamedata/record_io.h"

namespace gamedata {

bool BaseExists(const BaseRecord& base) { return !Get(base, BaseRecord::kBaseName).empty(); }

// The name is not consulted: a named record with no owner and coordinates 0, 0, 0 passes both this
// test and BaseExists.
bool BaseIsFree(const BaseRecord& base) {
  return Get(base, BaseRecord::kBaseX) == 0 && Get(base, BaseRecord::kBaseY) == 0 &&
         Get(base, BaseRecord::kBaseMapLevel) == 0 && Get(base, BaseRecord::kOwnerName).empty();
}

void EraseBaseRecord(BaseRecord& base) {
  Set(base, BaseRecord::kBaseName, "");
  Set(base, BaseRecord::kOwnerName, "");
  Set(base, BaseRecord::kBaseAccessCode, "");
  Set(base, BaseRecord::kBaseX, 0);
  Set(base, BaseRecord::kBaseY, 0);
  Set(base, BaseRecord::kBaseMapLevel, 0);
  Set(base, BaseRecord::kShield, 0);
  Set(base, BaseRecord::kDefensiveGun, 0);
  Set(base, BaseRecord::kStructure, 0);
  Set(base, BaseRecord::kTelepodActive, 0);
  Set(base, BaseRecord::kBaseSquadron, 0);
}

// Only the owner field is compared and replaced; a base whose own name equals the old handle keeps
// it.
int RenameBaseOwner(const std::string& gamePath, std::string_view oldHandle,
                    std::string_view newName) {
  return RenameInRecords<BaseRecord>(gamePath, common::kBasesFileName, kFirstBase, kLastBase, BaseRecord::kOwnerName,
                                     oldHandle, newName);
}

}  // namespace gamedata
