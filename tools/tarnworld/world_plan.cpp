#include "tools/tarnworld/world_plan.h"

#include <algorithm>
#include <set>
#include <span>
#include <string_view>
#include <tuple>
#include <utility>

#include "tools/tarnworld/world_names.h"

namespace worldgen {

namespace {

// `count` different numbers from low..high, in ascending order.
std::vector<int> DistinctNumbers(WorldRandom& random, int count, int low, int high) {
  std::set<int> chosen;
  while (static_cast<int>(chosen.size()) < count) chosen.insert(random.Between(low, high));
  return {chosen.begin(), chosen.end()};
}

std::string AccessCode(WorldRandom& random, int length) {
  std::string code;
  for (int i = 0; i < length; ++i) code += static_cast<char>('A' + random.Between(0, 25));
  return code;
}

// Shuffled copy of the indexes 0..n-1 (Fisher-Yates on our own generator).
std::vector<std::size_t> Shuffled(WorldRandom& random, std::size_t n) {
  std::vector<std::size_t> order(n);
  for (std::size_t i = 0; i < n; ++i) order[i] = i;
  for (std::size_t i = n; i > 1; --i) {
    std::swap(order[i - 1], order[static_cast<std::size_t>(random.Between(0, static_cast<int>(i) - 1))]);
  }
  return order;
}

// 1..count in order: every slot of a full world.
std::vector<int> AllNumbers(int count) {
  std::vector<int> numbers;
  for (int n = 1; n <= count; ++n) numbers.push_back(n);
  return numbers;
}

// `count` different names from `names`, the list taken again with " II" behind each name
// when it runs out.
std::vector<std::string> NamesFor(std::span<const std::string_view> names, std::size_t count) {
  std::vector<std::string> all;
  for (std::size_t i = 0; i < count; ++i) {
    all.push_back(std::string(names[i % names.size()]) + (i < names.size() ? "" : " II"));
  }
  return all;
}

void PlanPlayers(WorldRandom& random, WorldPlan& plan, bool full) {
  // Slots 1..rosterEnd were once taken; a full roster has no freed slot.
  const int rosterEnd = full ? kPlayerSlots : random.Between(38, 44);
  const std::vector<int> deleted = full ? std::vector<int>{} : DistinctNumbers(random, 4, 2, rosterEnd - 1);
  const std::vector<std::string> handles =
      NamesFor(PlayerHandles(), full ? kPlayerSlots : PlayerHandles().size());
  const std::vector<std::size_t> handleOrder = Shuffled(random, handles.size());
  std::size_t nextHandle = 0;
  for (int slot = 1; slot <= rosterEnd; ++slot) {
    if (std::find(deleted.begin(), deleted.end(), slot) != deleted.end()) {
      plan.deletedSlots.push_back(slot);
      continue;
    }
    PlannedPlayer player;
    player.slot = slot;
    player.handle = handles[handleOrder[nextHandle++]];
    player.location = random.Chance(40) ? kInComplex : kInWastelands;
    player.mapLevel = random.Between(1, 5);
    player.x = random.Between(2, 24);
    player.y = random.Between(2, 29);
    plan.players.push_back(player);
  }
}

// Players not yet given a role, in a random order.
std::vector<PlannedPlayer*> Unassigned(WorldRandom& random, WorldPlan& plan,
                                       const std::set<int>& taken) {
  std::vector<PlannedPlayer*> free;
  for (auto& player : plan.players) {
    if (!taken.contains(player.slot)) free.push_back(&player);
  }
  const auto order = Shuffled(random, free.size());
  std::vector<PlannedPlayer*> shuffled;
  for (std::size_t i : order) shuffled.push_back(free[i]);
  return shuffled;
}

void PlanSquadronsAndPrison(WorldRandom& random, WorldPlan& plan, std::set<int>& taken, bool full) {
  const std::vector<int> slots = full ? AllNumbers(kSquadronSlots) : DistinctNumbers(random, 3, 1, kSquadronSlots);
  const auto names = SquadronNames();
  for (const int slot : slots) {
    auto candidates = Unassigned(random, plan, taken);
    PlannedPlayer* leader = candidates.at(0);
    leader->squadronByte = slot + 10;
    taken.insert(leader->slot);
    const int members = full ? 4 : random.Between(2, 4);
    for (int m = 1; m <= members; ++m) {
      candidates.at(static_cast<std::size_t>(m))->squadronByte = slot;
      taken.insert(candidates[static_cast<std::size_t>(m)]->slot);
    }
    plan.squadrons.push_back({slot, std::string(names[static_cast<std::size_t>(slot - 1)]),
                              leader->handle, AccessCode(random, 6)});
  }

  // One player sits in the Hydrite Prison; in a full world one in every cell.
  if (!full) {
    PlannedPlayer* prisoner = Unassigned(random, plan, taken).at(0);
    prisoner->location = kInPrison;
    taken.insert(prisoner->slot);
    plan.prisoners.push_back({random.Between(1, kPrisonCells), prisoner->handle});
    return;
  }
  for (int cell = 1; cell <= kPrisonCells; ++cell) {
    PlannedPlayer* prisoner = Unassigned(random, plan, taken).at(0);
    prisoner->location = kInPrison;
    taken.insert(prisoner->slot);
    plan.prisoners.push_back({cell, prisoner->handle});
  }
}

void PlanBases(WorldRandom& random, WorldPlan& plan, std::set<int>& taken, bool full) {
  const std::vector<int> numbers = full ? AllNumbers(kBaseSlots) : DistinctNumbers(random, 10, 1, kBaseSlots);
  const std::vector<std::string> names = NamesFor(BaseNames(), full ? kBaseSlots : BaseNames().size());
  const auto nameOrder = Shuffled(random, names.size());
  // Owners are players without a base of their own; prisoners own none.
  std::set<int> owners;
  for (const PlannedPrisoner& prisoner : plan.prisoners) owners.insert(plan.FindPlayer(prisoner.handle)->slot);
  std::set<std::tuple<int, int, int>> places;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    PlannedBase base;
    base.number = numbers[i];
    base.name = names[nameOrder[i]];
    base.accessCode = AccessCode(random, 2);
    do {
      base.mapLevel = random.Between(1, 5);
      base.x = random.Between(2, 24);
      base.y = random.Between(2, 29);
    } while (!places.insert({base.mapLevel, base.x, base.y}).second);
    if (i == numbers.size() - 1 && !full) {
      base.owner = "UNKNOWN";  // its owner was deleted
    } else {
      PlannedPlayer* owner = nullptr;
      do {
        owner = &plan.players[static_cast<std::size_t>(
            random.Between(0, static_cast<int>(plan.players.size()) - 1))];
      } while (owners.contains(owner->slot));
      owners.insert(owner->slot);
      base.owner = owner->handle;
      if (owner->squadronByte != 0) base.squadron = (owner->squadronByte - 1) % 10 + 1;
    }
    plan.bases.push_back(base);
  }

  // The owner of the first base is at home, and a guest with him.
  const PlannedBase& home = plan.bases.front();
  std::vector<PlannedPlayer*> inside = {plan.FindPlayer(home.owner)};
  taken.insert(inside.front()->slot);
  inside.push_back(Unassigned(random, plan, taken).at(0));
  taken.insert(inside.back()->slot);
  for (PlannedPlayer* player : inside) {
    player->location = kInPlayerBase;
    player->mapLevel = home.mapLevel;
    player->x = home.x;
    player->y = home.y;
  }
}

void PlanLoans(WorldRandom& random, WorldPlan& plan, bool full) {
  const std::vector<int> records =
      full ? AllNumbers(kBankRecords - 1) : DistinctNumbers(random, 8, 1, kBankRecords - 1);
  std::set<int> borrowers;
  for (const int record : records) {
    PlannedPlayer* player = nullptr;
    do {
      player = &plan.players[static_cast<std::size_t>(
          random.Between(0, static_cast<int>(plan.players.size()) - 1))];
    } while (borrowers.contains(player->slot));
    borrowers.insert(player->slot);
    player->loan = random.Between(1, 200) * 500;
    plan.loans.push_back({record, player->handle, player->loan});
  }
}

}  // namespace

const PlannedPlayer* WorldPlan::FindPlayer(const std::string& handle) const {
  for (const auto& player : players) {
    if (player.handle == handle) return &player;
  }
  return nullptr;
}

PlannedPlayer* WorldPlan::FindPlayer(const std::string& handle) {
  return const_cast<PlannedPlayer*>(std::as_const(*this).FindPlayer(handle));
}

std::vector<std::string> WorldPlan::Handles() const {
  std::vector<std::string> handles;
  for (const auto& player : players) handles.push_back(player.handle);
  return handles;
}

WorldPlan PlanWorld(WorldRandom& random, bool full) {
  WorldPlan plan;
  std::set<int> taken;  // players that have a role in a squadron, the prison or a base
  PlanPlayers(random, plan, full);
  PlanSquadronsAndPrison(random, plan, taken, full);
  PlanBases(random, plan, taken, full);
  PlanLoans(random, plan, full);
  return plan;
}

}  // namespace worldgen
