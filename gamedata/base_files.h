#pragma once
// What the base editor does beyond its own record: the per-base data and log files, and
// the players of "USERFILE.TN" who stand inside a base.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/base_record.h"
#include "gamedata/player_record.h"

namespace gamedata {

inline constexpr std::size_t kBaseDataRecordSize = 13;
inline constexpr std::size_t kBaseDataRecordCount = 100;  // records 1..100 are written

// "BASE" + n + ".TN" and "BASE" + n + "LG.TN", n in decimal without leading zeros; the
// caller puts the game directory prefix in front.
std::string BaseDataFileName(int base);
std::string BaseLogFileName(int base);

// The record that a new base data file holds in each of records 1 to 100: the character
// "0", seven zero bytes, a 2, four zero bytes.
std::array<std::uint8_t, kBaseDataRecordSize> NewBaseDataRecord();

// Creates GamePath + BaseDataFileName(n), replacing any file of that name, with records
// 1 to 100 holding NewBaseDataRecord() and record 0 zeros. The file is put in place
// whole or not at all. Checked.
void CreateBaseDataFile(const std::string& gamePath, int base);
// The bytes of a new base data file, as CreateBaseDataFile puts it in place.
std::vector<std::uint8_t> NewBaseDataFileImage();

// True when some player record 1..100 has a non-empty handle equal to `name` (exact
// comparison); stops at the first match. Checked. The "not found" notice is the caller's.
bool FindPlayerHandle(const std::string& gamePath, std::string_view name);

enum class BaseCoordinate { kX, kY, kMapLevel };

// Moves the players inside `base` as it stood before one coordinate changed: a player is
// inside when his location is "Player Base", he has a handle, and his map level, x and y
// equal the base's, with `oldValue` in place of the changed coordinate. Each such
// player's coordinate becomes `newValue`. `base` holds the other two coordinates as they
// are now. Checked; every record is read before the first write. Returns the number of
// players moved.
int MovePlayersInBase(const std::string& gamePath, const BaseRecord& base,
                      BaseCoordinate which, std::uint8_t oldValue, std::uint8_t newValue);

// Moves the players inside `from` (the base as it stands on disk) to the square of `to`
// (the same base as it is about to be saved), all three coordinates at once, so that no
// square in between is ever taken for the base's. Nothing moves when the squares are
// equal or when `from` has a coordinate 0 (a base not on the map holds nobody). Checked
// as MovePlayersInBase. Returns the number of players moved.
int MovePlayersWithBase(const std::string& gamePath, const BaseRecord& from, const BaseRecord& to);
// The same for one player record: true when he was inside `from` and has moved.
bool MovePlayerWithBase(PlayerRecord& player, const BaseRecord& from, const BaseRecord& to);

// Puts every player inside `base` out into the Wastelands (location 1) where he stands.
// Checked as MovePlayersInBase. Returns the number of players evicted.
int EvictPlayersFromBase(const std::string& gamePath, const BaseRecord& base);

}  // namespace gamedata
