#include "common/name_tables.h"

#include <array>

namespace common {
namespace {

constexpr std::array<std::string_view, 5> kRaces = {
    "New User", "Savian", "Xynthian", "Zilenian", "Dygamorian"};

constexpr std::array<std::string_view, 27> kWeapons = {
    kNoItemName,    "Steel Chain",  "Salanger",     "Natase",        "TransAxe",
    "Electric Sword", "Tevix-Bahn", "Xendrix",      "Trilasm",       "Exavator",
    "Raxhaven",     "SanPlizer",    "Devastator",   "Z-Tempest",     "Herculean",
    "Trignet",      "Extinguisher", "Shovel",       "Nail Gun",      "Jack Knife",
    "Metal Shears", "Wall Hook",    "Hoist",        "Propeller",     "Pickaxe",
    "Sledge Hammer", "Hydra-Jack"};

constexpr std::array<std::string_view, 6> kAmmo = {
    kNoItemName, "ZZETs", "Power Pack", "Cirze Supply", "Infinex", "Firenet"};

constexpr std::array<std::string_view, 46> kEquipment = {
    kNoItemName,      "Rations",       "Hemp Rope",      "Silencer",     "Transmitter",
    "Summoner",       "MedPack",       "Thumpers",       "Galacticom",   "Gasmask",
    "Duroplast",      "Aerial Scan",   "VacPack",        "Telegrasp",    "Red Key",
    "Blue Key",       "Green Key",     "Techkit",        "Rusted Wire",  "Clay Package",
    "Alarm Clock",    "Broken Keypad", "Code Key",       "Alien Device", "Trikorder",
    "Remote Control", "Human Skull",   "Floppy Disk",    "Alien Skull",  "Hydrite Egg",
    "Lazer Key",      "Landmine",      "Zimmer",         "Re-Bar Scrap", "Door Hinge",
    "Broken Wrench",  "Steel Coupling", "Pipe Fitting",  "Rotted Cabling", "Pipe Die",
    "Chrome Pipe",    "Gate Valve",    "Butane Tank",    "Drill Bit",    "I-Bar Clamp",
    "Copper Tubing"};

constexpr std::array<std::string_view, 4> kSuits = {
    kNoItemName, "Environmental Suit", "Combat Suit", "Anti-G Suit"};

constexpr std::array<std::string_view, 13> kArmour = {
    kNoItemName,   "Leather",           "HeXonium",           "Laser Vest",
    "Shezvarin",   "Reflecto",          "Mudrane Sheathing",  "Breonesin Sheeting",
    "Barbed Wire", "Asbestos Pads",     "Cuprid Vest",        "Sheet Metal",
    "PolyCarbon"};

constexpr std::array<std::string_view, 5> kHeavyWeapons = {
    "None", "Plasma Cannon", "Spore Sprayer", "Gamma-Radix Cannon", "Zaxtron Accelerator"};

constexpr std::array<std::string_view, 11> kDiseases = {
    "None", "Pneumonia", "Malaria", "Yellow Fever", "Hydrocism", "Staph",
    "Rabies", "Polio", "Black Plague", "Delyria", "Poison"};

}  // namespace

constexpr NameTable RaceNames{11, 0, kRaces};
constexpr NameTable WeaponNames{20, 0, kWeapons};
constexpr NameTable AmmoNames{20, 0, kAmmo};
constexpr NameTable EquipmentNames{20, 0, kEquipment};
constexpr NameTable SuitNames{20, 0, kSuits};
constexpr NameTable ArmourNames{20, 0, kArmour};
constexpr NameTable HeavyWeaponNames{20, 0, kHeavyWeapons};
constexpr NameTable DiseaseNames{14, 0, kDiseases};

std::string_view NameOf(const NameTable& table, int index) {
  const int position = index - table.firstIndex;
  if (position < 0 || static_cast<std::size_t>(position) >= table.entries.size()) return {};
  return table.entries[static_cast<std::size_t>(position)];
}

}  // namespace common
