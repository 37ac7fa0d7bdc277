#pragma once
// A squadron of "SQUADRON.TN" (57-byte records, squadrons 1 to 10 in records 1 to 10),
// carrying a renamed leader into it, and disbanding a squadron's members in the player
// file.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "gamedata/news_log.h"
#include "gamedata/record_layout.h"

namespace gamedata {

inline constexpr std::size_t kSquadronRecordSize = 57;
inline constexpr int kFirstSquadron = 1;
inline constexpr int kLastSquadron = 10;
// A leader's squadron byte is the squadron number plus this.
inline constexpr int kSquadronLeaderOffset = 10;

struct SquadronRecord {
  std::array<std::uint8_t, kSquadronRecordSize> bytes{};

  static constexpr TextField<SquadronRecord> kSquadronName{"SquadronName", 0, 20};
  static constexpr TextField<SquadronRecord> kLeaderName{"LeaderName", 21, 20};
  static constexpr TextField<SquadronRecord> kAccessCode{"AccessCode", 42, 10};
  // Bytes 53..56 are the game's, kept as read.
};

inline constexpr FieldSpec kSquadronLayout[] = {
    SquadronRecord::kSquadronName.spec,
    SquadronRecord::kLeaderName.spec,
    SquadronRecord::kAccessCode.spec,
};

// In every squadron 1..10 whose leader is `oldHandle`, the leader becomes `newName` (cut
// to 20 characters). An empty old handle changes nothing. Checked: a file shorter than its
// ten squadrons is a read error before anything is written. Returns the number of
// squadrons changed.
int RenameSquadronLeader(const std::string& gamePath, std::string_view oldHandle,
                         std::string_view newName);

// Sets the squadron byte to 0 in every player record 1..100 of GamePath + "USERFILE.TN"
// that has a handle and the squadron byte `squadron` (a member of squadron n), except
// record `loadedPlayer`, whose record on disk stays as it is (the caller changes the
// loaded copy). Then logs "Squadron # n and all members disbanned!" as a kind "N" line.
// Checked: a player file shorter than 101 records is a read error before anything is
// written. Returns the number of members released.
int ReleaseSquadronMembers(const std::string& gamePath, int squadron, int loadedPlayer,
                           NewsLog& news);

}  // namespace gamedata
