#include "gamedata/handle_rename.h"

#include "gamedata/bank_account.h"
#include "gamedata/base_record.h"
#include "gamedata/prison_record.h"
#include "gamedata/squadron_record.h"

namespace gamedata {

void RenameHandleInCompanionFiles(const std::string& gamePath, std::string_view oldHandle,
                                  std::string_view newHandle) {
  if (oldHandle.empty() || oldHandle == newHandle) return;
  RenamePrisoner(gamePath, oldHandle, newHandle);
  RenameBaseOwner(gamePath, oldHandle, newHandle);
  RenameAccountHolder(gamePath, oldHandle, newHandle);
  RenameSquadronLeader(gamePath, oldHandle, newHandle);
}

}  // namespace gamedata
