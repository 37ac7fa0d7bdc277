/*
 * Decides whether a player slot is free, builds the two starting images of a slot in memory, and
 * reads or changes the tournament flag in record 0. The slot functions touch no file. The flag
 * functions open the player file anew on each call and keep nothing between calls.
 */
#include "gamedata/player_record.h"

#include "common/name_tables.h"
#include "gamedata/record_io.h"

namespace gamedata {

bool IsFreeSlot(const PlayerRecord& player) { return Get(player, PlayerRecord::kHandle).empty(); }

void ClearPlayerRecord(PlayerRecord& player) {
  // Must come first: it zeroes all 300 bytes, so values set before it would be lost.
  player = PlayerRecord{};
  Set(player, PlayerRecord::kStationaryScanner, 1);
  Set(player, PlayerRecord::kActionCombat, 1);
  Set(player, PlayerRecord::kTextDelay, 1000);
  Set(player, PlayerRecord::kReserved69, 1);
  Set(player, PlayerRecord::kGamesPlayed, 10);
}

PlayerRecord BlankPlayerRecord() {
  PlayerRecord blank;
  Set(blank, PlayerRecord::kTextDelay, 900);
  return blank;
}

std::uint8_t ReadTournamentFlag(const std::string& gamePath) {
  const auto file = OpenGameFile(gamePath, common::kUserFileName, kPlayerRecordSize,
                                 fileio::RecordFile::Access::kReadOnly);
  return Get(ReadRecord<UserControlRecord>(file, 0), UserControlRecord::kTournamentFlag);
}

bool SetTournamentFlag(const std::string& gamePath, std::uint8_t value) {
  fileio::RecordFile file;
  if (fileio::RecordFile::TryOpen(gamePath + std::string(common::kUserFileName),
                                  kPlayerRecordSize, fileio::RecordFile::Access::kReadWrite,
                                  file) != 0) {
    return false;
  }
  // Reading the record first lets its other 299 bytes go back as they were.
  auto control = ReadRecord<UserControlRecord>(file, 0);
  Set(control, UserControlRecord::kTournamentFlag, value);
  WriteRecord(file, 0, control);
  file.Close();
  return true;
}

}  // namespace gamedata
