#pragma once
// Who is who in the demo world: the players and every link between them and the other
// files (squadrons, the prison, bases, loans), decided once so that each file is written
// consistently with the others.
#include <string>
#include <vector>

#include "tools/tarnworld/world_random.h"

namespace worldgen {

inline constexpr int kPlayerSlots = 100;
inline constexpr int kSquadronSlots = 10;
inline constexpr int kPrisonCells = 9;
inline constexpr int kBaseSlots = 40;
inline constexpr int kBankRecords = 100;  // records 0..99; the tools use 1..99

// Values of a player's Location byte.
enum PlayerLocation : int {
  kInComplex = 0, kInWastelands = 1, kInPlayerBase = 2, kInPrison = 3,
};

struct PlannedPlayer {
  int slot = 0;  // record number 1..100
  std::string handle;
  int squadronByte = 0;  // 0, squadron n for a member, n + 10 for the leader
  int location = kInComplex;
  int mapLevel = 1, x = 2, y = 2;
  int loan = 0;  // amount of the player's account in the bank, 0 when none
};

struct PlannedSquadron {
  int slot = 0;  // 1..10
  std::string name, leader, accessCode;
};

struct PlannedBase {
  int number = 0;  // 1..40
  std::string name, owner, accessCode;
  int mapLevel = 1, x = 2, y = 2;
  int squadron = 0;
};

struct PlannedLoan {
  int record = 0;  // 1..99
  std::string handle;
  int amount = 0;
};

struct PlannedPrisoner {
  int cell = 0;  // 1..9
  std::string handle;
};

struct WorldPlan {
  std::vector<PlannedPlayer> players;  // by slot, occupied slots only
  std::vector<int> deletedSlots;       // freed slots inside the roster
  std::vector<PlannedSquadron> squadrons;
  std::vector<PlannedBase> bases;      // by number
  std::vector<PlannedLoan> loans;      // by record
  std::vector<PlannedPrisoner> prisoners;  // by cell

  const PlannedPlayer* FindPlayer(const std::string& handle) const;
  PlannedPlayer* FindPlayer(const std::string& handle);
  std::vector<std::string> Handles() const;
};

// The demo world, or with `full` one with every slot taken: 100 players, 10 squadrons,
// 9 prisoners, 40 bases and 99 bank accounts.
WorldPlan PlanWorld(WorldRandom& random, bool full = false);

}  // namespace worldgen
