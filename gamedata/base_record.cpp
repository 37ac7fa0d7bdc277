#include "gamedata/base_record.h"

#include "common/name_tables.h"
#include "gamedata/record_io.h"

namespace gamedata {

bool BaseExists(const BaseRecord& base) { return !Get(base, BaseRecord::kBaseName).empty(); }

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

int RenameBaseOwner(const std::string& gamePath, std::string_view oldHandle,
                    std::string_view newName) {
  if (oldHandle.empty()) return 0;
  auto bases = OpenGameFile(gamePath, common::kBasesFileName, kBaseRecordSize);
  const int changed = UpdateRecords<BaseRecord>(
      bases, kFirstBase, kLastBase, [&](BaseRecord& base, std::uint32_t) {
        if (Get(base, BaseRecord::kOwnerName) == oldHandle) {
          Set(base, BaseRecord::kOwnerName, newName);
        }
      });
  bases.Close();
  return changed;
}

}  // namespace gamedata
