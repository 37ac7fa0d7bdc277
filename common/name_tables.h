#pragma once
// The game's constant name tables (items, races, diseases) and the names of its data
// files. Every table is a list of length-prefixed texts of a fixed capacity, exactly as
// the game carries them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace common {

// One name table: `capacity` characters per element (an element takes capacity + 1
// bytes in the game), entries numbered from `firstIndex`.
struct NameTable {
  std::uint8_t capacity;
  std::uint8_t firstIndex;
  std::span<const std::string_view> entries;
};

extern const NameTable RaceNames;         // 0..4, "New User" and the four races
extern const NameTable WeaponNames;       // 0..26
extern const NameTable AmmoNames;         // 0..5
extern const NameTable EquipmentNames;    // 0..45
extern const NameTable SuitNames;         // 0..3
extern const NameTable ArmourNames;       // 0..12
extern const NameTable HeavyWeaponNames;  // 0..4, a base's defensive gun
extern const NameTable DiseaseNames;      // 0..10

// Entry 0 of the five item tables: a single middle dot, CP437 250.
inline constexpr std::string_view kNoItemName = "\xFA";

// The name of `index` in `table`, shown as it is. An index outside the table has no
// name: the result is empty.
std::string_view NameOf(const NameTable& table, int index);

// The game's data-file names; each is only ever used behind the game directory prefix.
inline constexpr std::size_t kDataFileNameCapacity = 13;
inline constexpr std::string_view kBankFileName = "BANK.TN";
inline constexpr std::string_view kBasesFileName = "BASES.TN";
inline constexpr std::string_view kControlFileName = "CONTROL.TN";
inline constexpr std::string_view kEmailFileName = "EMAIL.TN";
inline constexpr std::string_view kFameFileName = "FAME.DAT";
inline constexpr std::string_view kFrontierFileName = "FRONTIER.TN";
inline constexpr std::string_view kInformFileName = "INFORM.TN";
inline constexpr std::string_view kItemsFileName = "ITEMS.TN";
inline constexpr std::string_view kMessagesFileName = "MESSAGES.TN";
inline constexpr std::string_view kMonstersFileName = "MONSTERS.DAT";
inline constexpr std::string_view kNukemFileName = "NUKEM.TN";
inline constexpr std::string_view kTarnholdFileName = "TARNHOLD.TN";
inline constexpr std::string_view kPrisonFileName = "PRISON.TN";
inline constexpr std::string_view kShipFileName = "SHIP.TN";
inline constexpr std::string_view kSquadronFileName = "SQUADRON.TN";
inline constexpr std::string_view kSupplyFileName = "SUPPLY.TN";
inline constexpr std::string_view kUserFileName = "USERFILE.TN";

// The game files that must be present before an editor runs, in the order the editor's
// start-up checks and lists them.
inline constexpr std::array<std::string_view, 15> kNeededGameFiles = {
    kBankFileName,     kBasesFileName,    kEmailFileName,    kFrontierFileName, kInformFileName,
    kItemsFileName,    kMessagesFileName, kNukemFileName,    kTarnholdFileName, kPrisonFileName,
    kSquadronFileName, kUserFileName,     kControlFileName,  kShipFileName,     kMonstersFileName,
};

}  // namespace common
