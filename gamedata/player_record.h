#pragma once
// The player file "USERFILE.TN": 300-byte records, record 0 the control record (only its
// tournament flag matters here), records 1 to 100 the player slots. A slot is free when
// its handle is empty.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "gamedata/record_layout.h"

namespace gamedata {

inline constexpr std::size_t kPlayerRecordSize = 300;
inline constexpr int kFirstPlayer = 1;
inline constexpr int kLastPlayer = 100;

inline constexpr int kEquipmentSlotCount = 12;
inline constexpr int kVaccineCount = 9;
inline constexpr int kInfluxCount = 11;

// `Location` values.
inline constexpr std::uint8_t kLocationComplex = 0;
inline constexpr std::uint8_t kLocationWastelands = 1;
inline constexpr std::uint8_t kLocationPlayerBase = 2;
inline constexpr std::uint8_t kLocationHydritePrison = 3;
inline constexpr std::uint8_t kLocationAirforceBase = 4;
inline constexpr std::uint8_t kLocationMissileSilo = 5;
inline constexpr std::uint8_t kLocationTransportShip = 6;

// One player slot of "USERFILE.TN".
struct PlayerRecord {
  std::array<std::uint8_t, kPlayerRecordSize> bytes{};

  using Text = TextField<PlayerRecord>;
  using U8 = NumberField<PlayerRecord, std::uint8_t>;
  using S16 = NumberField<PlayerRecord, std::int16_t>;
  using S32 = NumberField<PlayerRecord, std::int32_t>;

  static constexpr Text kHandle{"Handle", 0, 20};
  static constexpr Text kRealName{"RealName", 21, 30};
  static constexpr Text kPassword{"Password", 52, 10};
  static constexpr U8 kExpertMenus{"ExpertMenus", 63};
  static constexpr U8 kStationaryScanner{"StationaryScanner", 64};
  static constexpr U8 kActionCombat{"ActionCombat", 65};
  static constexpr U8 kFemale{"Female", 66};
  static constexpr S16 kTextDelay{"TextDelay", 67};
  static constexpr U8 kReserved69{"Reserved69", 69};
  static constexpr U8 kPlaysToday{"PlaysToday", 70};
  static constexpr S16 kLastDay{"LastDay", 71};
  static constexpr S16 kLastHour{"LastHour", 73};
  static constexpr S16 kLastMinute{"LastMinute", 75};
  static constexpr S32 kCrystals{"Crystals", 77};
  static constexpr S32 kExperience{"Experience", 81};
  static constexpr U8 kLevel{"Level", 85};
  static constexpr U8 kLevelCopy{"LevelCopy", 86};
  static constexpr S16 kVictories{"Victories", 87};
  static constexpr S16 kTotalFights{"TotalFights", 89};
  static constexpr S16 kKills{"Kills", 91};
  static constexpr Text kTraining{"Training", 93, 20};
  static constexpr U8 kMapLevel{"MapLevel", 114};
  static constexpr U8 kXCoord{"XCoord", 115};
  static constexpr U8 kYCoord{"YCoord", 116};
  static constexpr U8 kLocation{"Location", 117};
  static constexpr U8 kStrengthCopy{"StrengthCopy", 118};
  static constexpr U8 kStrength{"Strength", 119};
  static constexpr U8 kDexterityCopy{"DexterityCopy", 120};
  static constexpr U8 kDexterity{"Dexterity", 121};
  static constexpr S16 kHitPoints{"HitPoints", 122};
  static constexpr S16 kMaxHitPoints{"MaxHitPoints", 124};
  static constexpr S16 kHits{"Hits", 126};
  static constexpr S16 kSwings{"Swings", 128};
  static constexpr U8 kRadiation{"Radiation", 130};
  static constexpr U8 kDisease{"Disease", 131};
  static constexpr S16 kWeapon1{"Weapon1", 132};
  static constexpr S16 kWeapon1Ammunition{"Weapon1Ammunition", 134};
  static constexpr S16 kWeapon1Rounds{"Weapon1Rounds", 136};
  static constexpr S16 kWeapon2{"Weapon2", 138};
  static constexpr S16 kWeapon2Ammunition{"Weapon2Ammunition", 140};
  static constexpr S16 kWeapon2Rounds{"Weapon2Rounds", 142};
  static constexpr S16 kArmour{"Armour", 144};
  static constexpr S16 kArmourHits{"ArmourHits", 146};
  static constexpr U8 kSuit{"Suit", 148};
  static constexpr U8 kEquipment{"Equipment", 149, kEquipmentSlotCount};
  // Element s: applications left of the MedPack in equipment slot s.
  static constexpr U8 kApplications{"Applications", 161, kEquipmentSlotCount};
  static constexpr U8 kLandMoves{"LandMoves", 173};
  static constexpr U8 kGamesPlayed{"GamesPlayed", 174};
  // 0 none, 1..10 member of squadron n, 11..20 leader of squadron n - 10.
  static constexpr U8 kSquadron{"Squadron", 175};
  static constexpr S32 kSavings{"Savings", 176};
  static constexpr S32 kLoans{"Loans", 180};  // a copy of the player's loan amount
  static constexpr U8 kVaccines{"Vaccines", 184, kVaccineCount};
  // The eleven influx pairs: a "used" byte and a dosage byte each, interleaved.
  static constexpr U8 kInfluxUsed{"InfluxUsed", 193, kInfluxCount, 2};
  static constexpr U8 kInfluxDosage{"InfluxDosage", 194, kInfluxCount, 2};
  static constexpr U8 kReserved215{"Reserved215", 215, 2};
  static constexpr Text kQuote{"Quote", 217, 80};
  static constexpr U8 kTrikorderImplant{"TrikorderImplant", 298};
  static constexpr U8 kGalacticomImplant{"GalacticomImplant", 299};
};

inline constexpr FieldSpec kPlayerLayout[] = {
    PlayerRecord::kHandle.spec,           PlayerRecord::kRealName.spec,
    PlayerRecord::kPassword.spec,         PlayerRecord::kExpertMenus.spec,
    PlayerRecord::kStationaryScanner.spec, PlayerRecord::kActionCombat.spec,
    PlayerRecord::kFemale.spec,           PlayerRecord::kTextDelay.spec,
    PlayerRecord::kReserved69.spec,       PlayerRecord::kPlaysToday.spec,
    PlayerRecord::kLastDay.spec,          PlayerRecord::kLastHour.spec,
    PlayerRecord::kLastMinute.spec,       PlayerRecord::kCrystals.spec,
    PlayerRecord::kExperience.spec,       PlayerRecord::kLevel.spec,
    PlayerRecord::kLevelCopy.spec,        PlayerRecord::kVictories.spec,
    PlayerRecord::kTotalFights.spec,      PlayerRecord::kKills.spec,
    PlayerRecord::kTraining.spec,         PlayerRecord::kMapLevel.spec,
    PlayerRecord::kXCoord.spec,           PlayerRecord::kYCoord.spec,
    PlayerRecord::kLocation.spec,         PlayerRecord::kStrengthCopy.spec,
    PlayerRecord::kStrength.spec,         PlayerRecord::kDexterityCopy.spec,
    PlayerRecord::kDexterity.spec,        PlayerRecord::kHitPoints.spec,
    PlayerRecord::kMaxHitPoints.spec,     PlayerRecord::kHits.spec,
    PlayerRecord::kSwings.spec,           PlayerRecord::kRadiation.spec,
    PlayerRecord::kDisease.spec,          PlayerRecord::kWeapon1.spec,
    PlayerRecord::kWeapon1Ammunition.spec, PlayerRecord::kWeapon1Rounds.spec,
    PlayerRecord::kWeapon2.spec,          PlayerRecord::kWeapon2Ammunition.spec,
    PlayerRecord::kWeapon2Rounds.spec,    PlayerRecord::kArmour.spec,
    PlayerRecord::kArmourHits.spec,       PlayerRecord::kSuit.spec,
    PlayerRecord::kEquipment.spec,        PlayerRecord::kApplications.spec,
    PlayerRecord::kLandMoves.spec,        PlayerRecord::kGamesPlayed.spec,
    PlayerRecord::kSquadron.spec,         PlayerRecord::kSavings.spec,
    PlayerRecord::kLoans.spec,            PlayerRecord::kVaccines.spec,
    PlayerRecord::kInfluxUsed.spec,       PlayerRecord::kInfluxDosage.spec,
    PlayerRecord::kReserved215.spec,      PlayerRecord::kQuote.spec,
    PlayerRecord::kTrikorderImplant.spec, PlayerRecord::kGalacticomImplant.spec,
};

// A slot is free when its handle is empty, whatever its other bytes hold.
bool IsFreeSlot(const PlayerRecord& player);

// Fills the record with a new player's values: every byte zero (so every text empty and
// every number 0), then StationaryScanner 1, ActionCombat 1, TextDelay 1000,
// Reserved69 1 and GamesPlayed 10.
void ClearPlayerRecord(PlayerRecord& player);

// The record written into the slot of a deleted player: empty handle and real name,
// TextDelay 900, every other byte zero.
PlayerRecord BlankPlayerRecord();

// Record 0 of "USERFILE.TN". Only the tournament flag has a meaning for these programs;
// every other byte belongs to the game.
struct UserControlRecord {
  std::array<std::uint8_t, kPlayerRecordSize> bytes{};

  // Nonzero while a tournament game is running.
  static constexpr NumberField<UserControlRecord, std::uint8_t> kTournamentFlag{
      "TournamentFlag", 193};
};

// Reads TournamentFlag from record 0 of GamePath + "USERFILE.TN". Checked.
std::uint8_t ReadTournamentFlag(const std::string& gamePath);

// Sets TournamentFlag in record 0 and writes the record back whole. A player file that
// cannot be opened is skipped (false); once open, a failed read or write is checked.
bool SetTournamentFlag(const std::string& gamePath, std::uint8_t value);

}  // namespace gamedata
