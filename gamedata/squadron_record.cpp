#include "gamedata/squadron_record.h"

#include "common/name_tables.h"
#include "gamedata/player_record.h"
#include "gamedata/record_io.h"

namespace gamedata {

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
