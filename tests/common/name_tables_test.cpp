// The game's name tables, row for row, with their capacities, and the data-file names.
#include "common/name_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using common::NameOf;
using common::NameTable;

// Code page 437's middle dot, a single byte. It fills row 0 of the five item tables from weapons
// to armour; heavy weapons and diseases have "None" there.
const std::string kDot = "\xFA";

struct TableCase {
  const char* name;
  // Points at the game's own table and must not be null, since the test dereferences it unchecked.
  const NameTable* table;
  int capacity;
  std::vector<std::string> rows;  // from index 0
};

// GoogleTest prints a parameter through this operator, so a failure names the table.
std::ostream& operator<<(std::ostream& out, const TableCase& c) { return out << c.name; }

class NameTableTest : public testing::TestWithParam<TableCase> {};

TEST_P(NameTableTest, HoldsEveryRowWithinItsCapacity) {
  const TableCase& c = GetParam();
  EXPECT_EQ(c.table->capacity, c.capacity);
  // With a first index of 0, the index given to NameOf is also the row's position in the expected
  // list.
  EXPECT_EQ(c.table->firstIndex, 0);
  // An ASSERT, because the loop below takes its bounds from the expected rows and relies on both
  // lists being equally long.
  ASSERT_EQ(c.table->entries.size(), c.rows.size());
  for (int i = 0; i < static_cast<int>(c.rows.size()); ++i) {
    EXPECT_EQ(NameOf(*c.table, i), c.rows[static_cast<std::size_t>(i)]) << "index " << i;
    EXPECT_LE(NameOf(*c.table, i).size(), static_cast<std::size_t>(c.capacity)) << "index " << i;
  }
  // One step outside either end gives an empty name instead of a failure: the race table has 5
  // rows, so -1 and 5 are both empty.
  EXPECT_EQ(NameOf(*c.table, -1), "");
  EXPECT_EQ(NameOf(*c.table, static_cast<int>(c.rows.size())), "");
}

// Position is part of what is tested. "Red Key" has to be index 14 of the equipment, and a row
// inserted above it would shift it and every later name. Lengths are checked against the capacity
// as well: "Zaxtron Accelerator" takes 19 of its 20 characters, so a longer spelling may not fit.
INSTANTIATE_TEST_SUITE_P(
    Tables, NameTableTest,
    testing::Values(
        TableCase{"races", &common::RaceNames, 11,
                  {"New User", "Savian", "Xynthian", "Zilenian", "Dygamorian"}},
        TableCase{"weapons", &common::WeaponNames, 20,
                  {kDot, "Steel Chain", "Salanger", "Natase", "TransAxe", "Electric Sword",
                   "Tevix-Bahn", "Xendrix", "Trilasm", "Exavator", "Raxhaven", "SanPlizer",
                   "Devastator", "Z-Tempest", "Herculean", "Trignet", "Extinguisher", "Shovel",
                   "Nail Gun", "Jack Knife", "Metal Shears", "Wall Hook", "Hoist", "Propeller",
                   "Pickaxe", "Sledge Hammer", "Hydra-Jack"}},
        TableCase{"ammunition", &common::AmmoNames, 20,
                  {kDot, "ZZETs", "Power Pack", "Cirze Supply", "Infinex", "Firenet"}},
        TableCase{"equipment", &common::EquipmentNames, 20,
                  {kDot, "Rations", "Hemp Rope", "Silencer", "Transmitter", "Summoner",
                   "MedPack", "Thumpers", "Galacticom", "Gasmask", "Duroplast", "Aerial Scan",
                   "VacPack", "Telegrasp", "Red Key", "Blue Key", "Green Key", "Techkit",
                   "Rusted Wire", "Clay Package", "Alarm Clock", "Broken Keypad", "Code Key",
                   "Alien Device", "Trikorder", "Remote Control", "Human Skull", "Floppy Disk",
                   "Alien Skull", "Hydrite Egg", "Lazer Key", "Landmine", "Zimmer",
                   "Re-Bar Scrap", "Door Hinge", "Broken Wrench", "Steel Coupling",
                   "Pipe Fitting", "Rotted Cabling", "Pipe Die", "Chrome Pipe", "Gate Valve",
                   "Butane Tank", "Drill Bit", "I-Bar Clamp", "Copper Tubing"}},
        TableCase{"suits", &common::SuitNames, 20,
                  {kDot, "Environmental Suit", "Combat Suit", "Anti-G Suit"}},
        TableCase{"armour", &common::ArmourNames, 20,
                  {kDot, "Leather", "HeXonium", "Laser Vest", "Shezvarin", "Reflecto",
                   "Mudrane Sheathing", "Breonesin Sheeting", "Barbed Wire", "Asbestos Pads",
                   "Cuprid Vest", "Sheet Metal", "PolyCarbon"}},
        TableCase{"heavy weapons", &common::HeavyWeaponNames, 20,
                  {"None", "Plasma Cannon", "Spore Sprayer", "Gamma-Radix Cannon",
                   "Zaxtron Accelerator"}},
        TableCase{"diseases", &common::DiseaseNames, 14,
                  {"None", "Pneumonia", "Malaria", "Yellow Fever", "Hydrocism", "Staph",
                   "Rabies", "Polio", "Black Plague", "Delyria", "Poison"}}));

// The spellings are written out here a second time, so a constant changed by mistake fails instead
// of quietly pointing the programs at another file.
TEST(DataFileNamesTest, AreTheGamesNamesWithinTheirCapacity) {
  const std::pair<std::string_view, std::string> names[] = {
      {common::kBankFileName, "BANK.TN"},         {common::kBasesFileName, "BASES.TN"},
      {common::kControlFileName, "CONTROL.TN"},   {common::kEmailFileName, "EMAIL.TN"},
      {common::kFameFileName, "FAME.DAT"},        {common::kFrontierFileName, "FRONTIER.TN"},
      {common::kInformFileName, "INFORM.TN"},     {common::kItemsFileName, "ITEMS.TN"},
      {common::kMessagesFileName, "MESSAGES.TN"}, {common::kMonstersFileName, "MONSTERS.DAT"},
      {common::kNukemFileName, "NUKEM.TN"},       {common::kTarnholdFileName, "TARNHOLD.TN"},
      {common::kPrisonFileName, "PRISON.TN"},     {common::kShipFileName, "SHIP.TN"},
      {common::kSquadronFileName, "SQUADRON.TN"}, {common::kSupplyFileName, "SUPPLY.TN"},
      {common::kUserFileName, "USERFILE.TN"},
  };
  for (const auto& [constant, expected] : names) {
    EXPECT_EQ(constant, expected);
    // The longest is MONSTERS.DAT with 8 + 1 + 3 = 12 characters, so the capacity cannot drop
    // below 12. The message adds the name, as the sizes alone would not tell which one failed.
    EXPECT_LE(constant.size(), common::kDataFileNameCapacity) << expected;
  }
}

}  // namespace
