/*
 * Builds a base's data file, and searches or updates the player file when a base is edited. The
 * two bulk moves and the eviction go through UpdatePlayersInside, which opens the player file,
 * tests records with IsInside against one fixed Square and applies a change to those that match.
 * That square must be where the players still stand, so the moves search by the base's old
 * position. MovePlayerWithBase does the same test and move on a record already in memory.
 */
#include "gamedata/base_files.h"

#include <algorithm>
#include <vector>

#include "common/name_tables.h"
#include "fileio/file_ops.h"
#include "gamedata/player_record.h"
#include "gamedata/record_io.h"

namespace gamedata {
namespace {

// A base's square: map level, x and y.
struct Square {
  std::uint8_t level;
  std::uint8_t x;
  std::uint8_t y;
};

Square SquareOf(const BaseRecord& base) {
  return {Get(base, BaseRecord::kBaseMapLevel), Get(base, BaseRecord::kBaseX),
          Get(base, BaseRecord::kBaseY)};
}

// A matching position is not enough: a player on the same square with another location is outside
// the base and must be left alone.
bool IsInside(const PlayerRecord& player, const Square& square) {
  return !IsFreeSlot(player) &&
         Get(player, PlayerRecord::kLocation) == kLocationPlayerBase &&
         Get(player, PlayerRecord::kMapLevel) == square.level &&
         Get(player, PlayerRecord::kXCoord) == square.x &&
         Get(player, PlayerRecord::kYCoord) == square.y;
}

// Applies `change` to every player inside `square`, writing back those it changed.
template <typename Change>
int UpdatePlayersInside(const std::string& gamePath, const Square& square, Change change) {
  auto players = OpenGameFile(gamePath, common::kUserFileName, kPlayerRecordSize);
  const int changed = UpdateRecords<PlayerRecord>(
      players, kFirstPlayer, kLastPlayer, [&](PlayerRecord& player, std::uint32_t) {
        if (IsInside(player, square)) change(player);
      });
  players.Close();
  return changed;
}

}  // namespace

std::string BaseDataFileName(int base) { return "BASE" + std::to_string(base) + ".TN"; }

std::string BaseLogFileName(int base) { return "BASE" + std::to_string(base) + "LG.TN"; }

std::array<std::uint8_t, kBaseDataRecordSize> NewBaseDataRecord() {
  return {'0', 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0};
}

std::vector<std::uint8_t> NewBaseDataFileImage() {
  // The image is 13 x 101 = 1313 bytes. Record k starts at byte 13k, so record 1 is at 13 and
  // record 100 at 1300.
  std::vector<std::uint8_t> image(kBaseDataRecordSize * (kBaseDataRecordCount + 1), 0);
  const auto record = NewBaseDataRecord();
  for (std::size_t k = 1; k <= kBaseDataRecordCount; ++k) {
    std::copy(record.begin(), record.end(), image.begin() + static_cast<std::ptrdiff_t>(k * kBaseDataRecordSize));
  }
  return image;
}

void CreateBaseDataFile(const std::string& gamePath, int base) {
  // The whole file is built first and put in place at once: a half-written data file
  // would be taken for a complete one, since the editor only creates a missing file.
  fileio::ReplaceFileAtomically(gamePath + BaseDataFileName(base), NewBaseDataFileImage());
}

bool FindPlayerHandle(const std::string& gamePath, std::string_view name) {
  // Without this guard an empty name would match the first record with an empty handle. It also
  // returns before the player file is opened.
  if (name.empty()) return false;  // only a non-empty handle can match
  const auto players = OpenGameFile(gamePath, common::kUserFileName, kPlayerRecordSize,
                                    fileio::RecordFile::Access::kReadOnly);
  for (std::uint32_t n = kFirstPlayer; n <= kLastPlayer; ++n) {
    if (Get(ReadRecord<PlayerRecord>(players, n), PlayerRecord::kHandle) == name) return true;
  }
  return false;
}

int MovePlayersInBase(const std::string& gamePath, const BaseRecord& base,
                      BaseCoordinate which, std::uint8_t oldValue, std::uint8_t newValue) {
  // The changed coordinate is overwritten with its old value, since the players still stand there.
  // When x goes from 10 to 12, players at x 10 match and get 12.
  Square before = SquareOf(base);
  const PlayerRecord::U8* field = nullptr;
  switch (which) {
    case BaseCoordinate::kX:
      before.x = oldValue;
      field = &PlayerRecord::kXCoord;
      break;
    case BaseCoordinate::kY:
      before.y = oldValue;
      field = &PlayerRecord::kYCoord;
      break;
    case BaseCoordinate::kMapLevel:
      before.level = oldValue;
      field = &PlayerRecord::kMapLevel;
      break;
  }
  return UpdatePlayersInside(gamePath, before,
                             [&](PlayerRecord& player) { Set(player, *field, newValue); });
}

int MovePlayersWithBase(const std::string& gamePath, const BaseRecord& from, const BaseRecord& to) {
  const Square old = SquareOf(from);
  const Square now = SquareOf(to);
  // Both tests come before the file is opened, so a base that has not moved costs no file access.
  if (old.level == 0 || old.x == 0 || old.y == 0) return 0;
  if (old.level == now.level && old.x == now.x && old.y == now.y) return 0;
  return UpdatePlayersInside(gamePath, old, [&](PlayerRecord& player) { MovePlayerWithBase(player, from, to); });
}

bool MovePlayerWithBase(PlayerRecord& player, const BaseRecord& from, const BaseRecord& to) {
  const Square old = SquareOf(from);
  const Square now = SquareOf(to);
  // The tests of MovePlayersWithBase are repeated because this function can also be called on its
  // own.
  if (old.level == 0 || old.x == 0 || old.y == 0) return false;
  if (old.level == now.level && old.x == now.x && old.y == now.y) return false;
  if (!IsInside(player, old)) return false;
  Set(player, PlayerRecord::kMapLevel, now.level);
  Set(player, PlayerRecord::kXCoord, now.x);
  Set(player, PlayerRecord::kYCoord, now.y);
  return true;
}

int EvictPlayersFromBase(const std::string& gamePath, const BaseRecord& base) {
  // Once the location has changed, IsInside no longer matches the player, so a later move of the
  // base leaves him behind.
  return UpdatePlayersInside(gamePath, SquareOf(base), [](PlayerRecord& player) {
    Set(player, PlayerRecord::kLocation, kLocationWastelands);
  });
}

}  // namespace gamedata
