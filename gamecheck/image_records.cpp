#include "gamecheck/image_records.h"

#include "common/name_tables.h"
#include "gamedata/player_record.h"

namespace gamecheck {

const FileBytes* FileOf(const GameImage& game, std::string_view name) {
  const auto found = game.find(std::string(name));
  return found == game.end() ? nullptr : &found->second;
}

PlayerHandles::PlayerHandles(const GameImage& game) : players_(FileOf(game, common::kUserFileName)) {
  for (int n = gamedata::kFirstPlayer; n <= gamedata::kLastPlayer; ++n) {
    const auto player = RecordAt<gamedata::PlayerRecord>(players_, n);
    if (!player || gamedata::IsFreeSlot(*player)) continue;
    first_.emplace(gamedata::Get(*player, gamedata::PlayerRecord::kHandle), n);
  }
}

std::optional<int> PlayerHandles::PlayerOf(const std::string& handle) const {
  if (handle.empty()) return std::nullopt;
  const auto found = first_.find(handle);
  if (found == first_.end()) return std::nullopt;
  return found->second;
}

std::string SquareText(int x, int y, int level) {
  return "(" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(level) + ")";
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace gamecheck
