#include "gamedata/squadron_record.h"

#include "common/name_tables.h"
#include "gamedata/player_record.h"
#include "gamedata/record_io.h"

namespace gamedata {

int RenameSquadronLeader(const std::string& gamePath, std::string_view oldHandle,
                         std::string_view newName) {
  return RenameInRecords<SquadronRecord>(gamePath, common::kSquadronFileName, kFirstSquadron, kLastSquadron,
                                         SquadronRecord::kLeaderName, oldHandle, newName);
}

int ReleaseSquadronMembers(const std::string& gamePath, int squadron, int loadedPlayer,
                           NewsLog& news) {
  auto players = OpenGameFile(gamePath, common::kUserFileName, kPlayerRecordSize);
  const int released = UpdateRecords<PlayerRecord>(
      players, kFirstPlayer, kLastPlayer, [&](PlayerRecord& player, std::uint32_t n) {
        if (static_cast<int>(n) == loadedPlayer || IsFreeSlot(player)) return;
        if (Get(player, PlayerRecord::kSquadron) == squadron) {
          Set(player, PlayerRecord::kSquadron, 0);
        }
      });
  players.Close();
  news.LogNews('N', "Squadron # " + std::to_string(squadron) + " and all members disbanned!");
  return released;
}

}  // namespace gamedata
