// The loops the kill runs drive: each editor loads something, changes one value between
// two known values and saves, over and over; the monster editor also adds a monster and
// erases it again, so the file's level counts move; the player editor renames a player
// and back, and the base editor moves a base and back, saves that reach other files;
// zuverir saves its settings file and initialises and de-initialises a tournament.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "gamedata/base_record.h"
#include "tests/kills/kill_script.h"

namespace kills {

namespace {

// xterm's bytes for the keys the scripts press.
constexpr const char* kF1 = "\x1bOP";
constexpr const char* kF2 = "\x1bOQ";
constexpr const char* kF3 = "\x1bOR";
constexpr const char* kF4 = "\x1bOS";
constexpr const char* kEnter = "\r";
constexpr const char* kUp = "\x1b[A";
constexpr const char* kDown = "\x1b[B";

constexpr int kSaveRounds = 2;  // each round saves both values once

// The title screen, then the editor's main menu.
std::vector<Step> WardeskMenu() {
  return {{"", "The Editor Utility for Tarnhold Wars"}, {" ", "Commands Available:"}};
}

// A save whose notice any key takes away.
void SaveAndDismiss(std::vector<Step>& steps, const std::string& keys, const std::string& notice) {
  steps.push_back({keys, notice, false, true});
  steps.push_back({" ", notice, true});
}

// The handle of player 1: the loop renames him and back.
std::string FirstHandle(const std::string& dir) {
  std::ifstream in(dir + "/USERFILE.TN", std::ios::binary);
  std::vector<char> record(300);
  in.seekg(300);
  in.read(record.data(), static_cast<std::streamsize>(record.size()));
  const std::size_t length = std::min<std::size_t>(static_cast<unsigned char>(record[0]), 20);
  if (length == 0) throw std::runtime_error("the game has no player 1");
  return std::string(record.begin() + 1, record.begin() + 1 + static_cast<std::ptrdiff_t>(length));
}

KillScript Players(const std::string& dir) {
  KillScript script{"players", "wardesk", WardeskMenu()};
  auto& s = script.steps;
  const std::string handle = FirstHandle(dir);
  s.push_back({"p", "No player has been loaded"});
  s.push_back({kF1, "Enter User #"});
  s.push_back({std::string("1") + kEnter, "Player #1"});
  for (int round = 0; round < kSaveRounds; ++round) {
    for (const char* strength : {"42", "43"}) {
      s.push_back({"i", "Enter new value for Strength (1..99) ]:"});
      s.push_back({std::string(strength) + kEnter, std::string("Strength   ]: ") + strength});
      SaveAndDismiss(s, kF4, "has been saved to disk!");
    }
    // A rename reaches the player's bases, cell, account and squadron in the same save.
    for (const std::string& name : {std::string("KILLRENAMED"), handle}) {
      s.push_back({"b", "Enter new Handle"});
      s.push_back({name + kEnter, "Handle     ]: " + name});
      SaveAndDismiss(s, kF4, name + " has been saved to disk!");
    }
  }
  return script;
}

KillScript Monsters() {
  KillScript script{"monsters", "wardesk", WardeskMenu()};
  auto& s = script.steps;
  s.push_back({"m", "No monster has been loaded"});
  for (int round = 0; round < kSaveRounds; ++round) {
    // A monster added on level 3 and saved moves the level's count; erased, it moves back.
    s.push_back({kF3, "Enter Map Level to insert monster"});
    s.push_back({std::string("3") + kEnter, "Monster #"});
    s.push_back({"A", "Enter new monster Name"});
    s.push_back({std::string("Imp") + kEnter, "Name      ]: Imp"});
    SaveAndDismiss(s, kF4, "The Imp has been saved to disk!");
    s.push_back({kF3, "Are you sure you want to delete this monster?"});
    SaveAndDismiss(s, "Y", "This monster has now been deleted!");
    // A field of a monster that stays.
    s.push_back({kF1, "Enter the monster # to load"});
    s.push_back({std::string("12") + kEnter, "Monster #12"});
    for (const char* strength : {"77", "78"}) {
      s.push_back({"D", "Enter new value for Strength (1..99)"});
      s.push_back({std::string(strength) + kEnter, std::string("Strength  ]: ") + strength});
      SaveAndDismiss(s, kF4, "has been saved to disk!");
    }
    s.push_back({"\x1b", "No monster has been loaded"});  // unloads the monster
  }
  return script;
}

// Where a base record keeps its square.
constexpr std::size_t kBaseXOffset = gamedata::BaseRecord::kBaseX.spec.offset;
constexpr std::size_t kBaseYOffset = gamedata::BaseRecord::kBaseY.spec.offset;
constexpr std::size_t kBaseLevelOffset = gamedata::BaseRecord::kBaseMapLevel.spec.offset;

// The first base record with a name: the demo game leaves some empty.
int FirstNamedBase(const std::string& dir) {
  std::ifstream in(dir + "/BASES.TN", std::ios::binary);
  const std::vector<char> bases((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  constexpr std::size_t kSize = 55;
  for (std::size_t base = 1; (base + 1) * kSize <= bases.size(); ++base) {
    if (bases[base * kSize] != 0) return static_cast<int>(base);
  }
  throw std::runtime_error("the game has no named base");
}

// The base's own X and one where no other base stands on its row and level: the loop
// moves the base there and back, a save that takes the players inside along.
std::pair<int, int> BaseXs(const std::string& dir, int base) {
  std::ifstream in(dir + "/BASES.TN", std::ios::binary);
  const std::vector<char> bases((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  constexpr std::size_t kSize = 55;
  const auto at = [&](std::size_t n, std::size_t offset) {
    return static_cast<unsigned char>(bases[n * kSize + offset]);
  };
  const std::size_t me = static_cast<std::size_t>(base);
  const int x = at(me, kBaseXOffset), y = at(me, kBaseYOffset), level = at(me, kBaseLevelOffset);
  for (int free = 2; free <= 24; ++free) {
    bool taken = false;
    for (std::size_t n = 1; (n + 1) * kSize <= bases.size(); ++n) {
      if (n != me && at(n, kBaseXOffset) == free && at(n, kBaseYOffset) == y && at(n, kBaseLevelOffset) == level)
        taken = true;
    }
    if (!taken && free != x) return {x, free};
  }
  throw std::runtime_error("no free square for the base");
}

KillScript Bases(const std::string& dir) {
  KillScript script{"bases", "wardesk", WardeskMenu()};
  auto& s = script.steps;
  const int first = FirstNamedBase(dir);
  const std::string base = std::to_string(first);
  const auto [homeX, awayX] = BaseXs(dir, first);
  for (int round = 0; round < kSaveRounds; ++round) {
    for (const int x : {awayX, homeX}) {
      s.push_back({"b", "No base has been loaded"});
      s.push_back({kF1, "Enter the base number to edit  ]:"});
      s.push_back({base + kEnter, "Base #" + base});
      s.push_back({"d" + std::to_string(x) + kEnter, "X-Coord   ]: " + std::to_string(x)});
      s.push_back({kF4, "This base has been saved to disk!", false, true});
      s.push_back({"\x1b", "Commands Available:"});
    }
    for (const char* shield : {"42", "43"}) {
      s.push_back({"b", "No base has been loaded"});
      s.push_back({kF1, "Enter the base number to edit  ]:"});
      s.push_back({base + kEnter, "Base #" + base});
      s.push_back({std::string("h") + shield + kEnter, std::string("Shield    ]: ") + shield + "%"});
      // The notice's key also leaves the editor.
      s.push_back({kF4, "This base has been saved to disk!", false, true});
      s.push_back({"\x1b", "Commands Available:"});
    }
  }
  return script;
}

KillScript Maps() {
  KillScript script{"maps", "wardesk", WardeskMenu()};
  auto& s = script.steps;
  s.push_back({"t", "A map has not been loaded."});
  s.push_back({kF1, "Map Files in"});
  s.push_back({kEnter, "Compass ("});
  // A cell in the middle of the window becomes a hidden doorway (C), then open area (I).
  for (int round = 0; round < kSaveRounds; ++round) {
    for (const char* terrain : {"C", "I"}) {
      // The F2 also takes away the last save's "File Saved!", whose key stays a command.
      s.push_back({kF2, "Use the keypad to move around the map"});
      s.push_back({std::string(terrain) + "Q", "Use the keypad to move around the map", true});
      s.push_back({kF4, "Do you wish to save the"});
      s.push_back({"y", "Type in map name or hit"});
      s.push_back({kEnter, "File Saved!", false, true});
    }
  }
  return script;
}

KillScript Wasteland() {
  KillScript script{"wasteland", "wardesk", WardeskMenu()};
  auto& s = script.steps;
  s.push_back({"w", "Wasteland Info Editor"});
  for (int round = 0; round < kSaveRounds; ++round) {
    for (const char* hounds : {"7", "8"}) {
      s.push_back({std::string("e") + hounds + kEnter, std::string("Prison Hounds ]: ") + hounds});
      SaveAndDismiss(s, kF4, "Wastelands Information has been saved to disk!");
    }
  }
  return script;
}

// The settings form: the BBS name set to `name`, then the settings file saved (the batch
// files need directories the demo game lacks, so the form says so and writes none).
void SaveZuverirSettings(std::vector<Step>& s, const std::string& toForm, const std::string& name) {
  s.push_back({toForm + kEnter, "Batch File Configuration"});
  s.push_back({kEnter, "Enter the name of your BBS"});
  s.push_back({std::string(20, '\x7f') + name + kEnter, "Enter the name of your BBS", true});
  s.push_back({std::string(kUp) + kEnter, "Do you want to save this configuration"});
  s.push_back({"y", "Press any key to return to the main menu", false, true});
  s.push_back({" ", "Press any key to return to the main menu", true});
}

KillScript Zuverir() {
  KillScript script{"zuverir", "zuverir", {{"", "Zuverir Main Menu"}}};
  auto& s = script.steps;
  // One round, the program pausing seconds of its own at each change. The highlight stays
  // on the item last chosen: the form is the first item, initialise the second,
  // de-initialise the third.
  SaveZuverirSettings(s, "", "ALPHA");
  s.push_back({std::string(kDown) + kEnter, "<ESC> or <C> :"});
  s.push_back({"c", "Press any key to return to the main menu", false, true});
  s.push_back({" ", "Press any key to return to the main menu", true});
  s.push_back({std::string(kDown) + kEnter, "<ESC> or <C> :"});
  s.push_back({"C", "Press any key to return to the main menu", false, true});
  s.push_back({" ", "Press any key to return to the main menu", true});
  SaveZuverirSettings(s, std::string(kUp) + kUp, "BETA");
  return script;
}

}  // namespace

std::vector<KillScript> AllKillScripts(const std::string& dir) {
  return {Players(dir), Monsters(), Bases(dir), Maps(), Wasteland(), Zuverir()};
}

}  // namespace kills
