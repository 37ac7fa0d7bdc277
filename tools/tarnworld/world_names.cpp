#include "tools/tarnworld/world_names.h"

namespace worldgen {

namespace {

constexpr std::string_view kHandles[] = {
    "ZAK",           "RAZOR",        "IRON MAIDEN",   "DUSTRUNNER",    "NOMAD",
    "KESTREL",       "VIPER",        "OLD MAGGIE",    "SCRAPYARD DOG", "HALCYON",
    "GRIMJAW",       "TESLA",        "MOTHBALL",      "CINDER",        "BLACK ORCHID",
    "QUILL",         "TUMBLEWEED",   "SERGEANT ROOK", "PALADIN",       "WHISPER",
    "JUNKER JOE",    "SPARROWHAWK",  "MERIDIAN",      "GHOSTLIGHT",    "BRAMBLE",
    "COBALT",        "LADY VEX",     "THORNE",        "RUSTBUCKET",    "MAVERICK",
    "EMBERFALL",     "NIGHTJAR",     "DR. KILLJOY",   "SALVAGE KING",  "WRAITH",
    "PIKESTAFF",     "STORMCROW",    "LOW TIDE",      "MONGOOSE",      "HEXADECIMAL",
    "BLUE MOON",     "CAPTAIN ZERO", "FLINT",         "SANDPIPER",     "THE BARON",
    "OCTANE",        "SILVERFISH",   "WARLOCK",       "PEPPERMINT",    "HOLLOWPOINT",
};

constexpr std::string_view kFirstNames[] = {
    "ALICE",  "BERNARD", "CARLA",  "DENNIS", "EVELYN", "FRANK",  "GLORIA", "HAROLD",
    "IRENE",  "JOSEPH",  "KAREN",  "LEON",   "MARTHA", "NORMAN", "OLIVIA", "PETER",
    "QUINN",  "ROSA",    "SAMUEL", "TERESA", "ULRICH", "VERA",   "WALTER", "YVONNE",
};

constexpr std::string_view kLastNames[] = {
    "ABERNATHY", "BLACKWOOD", "CALLOWAY", "DONOVAN",  "ELLSWORTH", "FAIRCHILD",
    "GALLAGHER", "HOLLOWAY",  "IVERSON",  "JENKINS",  "KOWALSKI",  "LINDQVIST",
    "MORRISON",  "NAKAMURA",  "OKAFOR",   "PETRAKIS", "QUINTERO",  "ROSENBERG",
    "SANTOS",    "THIBODEAU", "UNDERWOOD", "VASQUEZ", "WOJCIK",    "YAMAMOTO",
};

constexpr std::string_view kQuotes[] = {
    "Water is life. Crystals are better.",
    "I came, I saw, I got thrown in the Hydrite Prison.",
    "Never trust a cyclone.",
    "Keep your MedPack close and your Telegrasp closer.",
    "The Wastelands remember everything.",
    "Ask me about my base. Actually, don't.",
    "Level 12 or bust!",
    "If it glows, don't eat it.",
    "Tarnhold is waiting. So am I.",
    "Squadron first, loot second.",
};

constexpr std::string_view kSquadronNames[] = {
    "DUST DEVILS",  "IRON WOLVES",   "NIGHT OWLS",  "CRYSTAL CARTEL", "RED SUNS",
    "GLASS JAWS",   "THE SCAVENGERS", "STORM FRONT", "HYDRA PACT",     "LAST LIGHT",
};

constexpr std::string_view kBaseNames[] = {
    "FORT SAND",      "THE BUNKER",    "EAGLES NEST",   "RUST HAVEN",    "OUTPOST NINE",
    "DRY WELL",       "CAMP OBLIVION", "THE CITADEL",   "SHADY ACRES",   "BONE YARD",
    "CRATER KEEP",    "HIGH GROUND",   "STATION ECHO",  "LAST STOP",     "GLASS TOWER",
    "SALT FLATS",     "DEADMANS GATE", "THE REFINERY",  "SKY HOOK",      "COLD STORAGE",
};

constexpr std::string_view kSpecialMonsters[] = {
    "Prison Hound",  "Tarnhold",       "Hydrite Queen", "Warden Kral",  "Silo Sentinel",
    "Cyclone Djinn", "Aurora Wraith",  "Ship Pilot",    "Oracle Keeper", "Gatekeeper",
};

constexpr std::string_view kLevel1[] = {
    "Mutant Rat",    "Dust Beetle",   "Scavenger",    "Sand Leech",   "Wild Dog",
    "Glow Moth",     "Rag Picker",    "Pipe Crawler", "Tin Drone",    "Mud Toad",
    "Vent Spider",   "Lost Miner",
};
constexpr std::string_view kLevel2[] = {
    "Raider",        "Acid Slug",     "Feral Ghoul",  "Rust Golem",   "Cave Bat",
    "Bandit Scout",  "Bone Gnawer",   "Crystal Mite", "Drifter",      "Sewer Croc",
    "Spore Walker",  "Junk Hulk",
};
constexpr std::string_view kLevel3[] = {
    "Hydrite Guard", "Sand Wyrm",     "Mercenary",    "Plague Bearer", "Rad Stalker",
    "Shock Trooper", "Chain Maiden",  "Glass Hornet", "Tunnel Brute",  "Scrap Knight",
    "Dune Reaver",   "Swamp Shade",
};
constexpr std::string_view kLevel4[] = {
    "Zilenian Spy",  "Iron Centaur",  "Night Prowler", "Warlord",      "Steel Mantis",
    "Toxic Hydra",   "Dygamorian",    "Storm Caller",  "Bio Horror",   "Savian Exile",
    "Plasma Imp",    "Grave Warden",
};
constexpr std::string_view kLevel5[] = {
    "Xynthian Elite", "War Machine",  "Abyss Crawler", "Doom Trooper", "Firestorm",
    "Hydrite Titan",  "Shadow Priest", "Lava Behemoth", "Void Reaper", "Cyborg Hunter",
    "Obsidian Ogre",  "Chaos Knight",
};
constexpr std::string_view kLevel6[] = {
    "Ancient Golem",  "Death Herald",  "Star Devourer", "Tarnhold Guard", "Rift Dragon",
    "Nova Sentinel",  "Bone Emperor",  "Plague Lord",   "Omega Unit",     "Soul Eater",
    "Iron Colossus",  "Night Empress",
};

constexpr std::span<const std::string_view> kLevels[] = {kLevel1, kLevel2, kLevel3,
                                                         kLevel4, kLevel5, kLevel6};

constexpr std::string_view kLooks[] = {
    "The @ eyes you from the shadows.",
    "A foul smell tells you the @ is near.",
    "The @ is covered in scars from old fights.",
    "Scraps of metal hang from the @ like armour.",
    "The @ moves faster than you expected.",
    "Something glints in the claws of the @.",
    "The @ has seen better days, but not many.",
    "Dust swirls around the @ as it turns to you.",
};

constexpr std::string_view kTalk[] = {
    "Crystals or your life, stranger!",
    "You should not have come down here.",
    "Another one for the Hydrite Prison...",
    "I smell water on you.",
    "Leave now and I will forget your face.",
    "The Oracle sees you. So do I.",
    "Grrrrr...",
    "Tarnhold will have your bones!",
};

}  // namespace

std::span<const std::string_view> PlayerHandles() { return kHandles; }
std::span<const std::string_view> FirstNames() { return kFirstNames; }
std::span<const std::string_view> LastNames() { return kLastNames; }
std::span<const std::string_view> PlayerQuotes() { return kQuotes; }
std::span<const std::string_view> SquadronNames() { return kSquadronNames; }
std::span<const std::string_view> BaseNames() { return kBaseNames; }
std::span<const std::string_view> SpecialMonsterNames() { return kSpecialMonsters; }
std::span<const std::string_view> MonsterNames(int level) {
  return kLevels[static_cast<std::size_t>(level - 1)];
}
std::span<const std::string_view> MonsterLooks() { return kLooks; }
std::span<const std::string_view> MonsterTalk() { return kTalk; }

}  // namespace worldgen
