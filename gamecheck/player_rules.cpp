// The players area: the player file and the companion files that name players by handle
// (squadrons, prison cells, bank accounts) or hold them by square (bases).
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "common/name_tables.h"
#include "gamecheck/image_records.h"
#include "gamecheck/rules.h"
#include "gamedata/bank_account.h"
#include "gamedata/base_record.h"
#include "gamedata/player_record.h"
#include "gamedata/prison_record.h"
#include "gamedata/squadron_record.h"

namespace gamecheck {

namespace {

using gamedata::BankAccount;
using gamedata::BaseRecord;
using gamedata::Get;
using gamedata::PlayerRecord;
using gamedata::PrisonRecord;
using gamedata::SquadronRecord;

const std::string kPlayers(common::kUserFileName);
const std::string kSquadrons(common::kSquadronFileName);

std::string PlayerCommand(int n, const std::string& command) {
  return "wardesk: Player Editor, F1 Load Player " + std::to_string(n) + ", " + command;
}

// Calls `visit(n, player)` for every player slot 1..100 of the image that holds a player.
template <typename Visit>
void ForEachPlayer(const GameImage& game, Visit visit) {
  const FileBytes* players = FileOf(game, kPlayers);
  for (int n = gamedata::kFirstPlayer; n <= gamedata::kLastPlayer; ++n) {
    const auto player = RecordAt<PlayerRecord>(players, n);
    if (player && !gamedata::IsFreeSlot(*player)) visit(n, *player);
  }
}

// The squadron a squadron byte names (1..10 a member, 11..20 the leader), or 0 for none;
// a byte beyond 20 names a squadron beyond 10.
int SquadronOfByte(int value) {
  return value > gamedata::kSquadronLeaderOffset ? value - gamedata::kSquadronLeaderOffset : value;
}

bool LeaderByte(int value) { return value > gamedata::kSquadronLeaderOffset; }

}  // namespace

std::vector<Finding> CheckSquadronsExist(const GameImage& game) {
  std::vector<Finding> findings;
  const FileBytes* squadrons = FileOf(game, kSquadrons);
  ForEachPlayer(game, [&](int n, const PlayerRecord& player) {
    const int value = Get(player, PlayerRecord::kSquadron);
    const int squadron = SquadronOfByte(value);
    if (squadron == 0) return;
    const std::string mend = PlayerCommand(n, "V (Squadron #)");
    if (squadron > gamedata::kLastSquadron) {
      findings.push_back({kPlayers, n, "squadron byte " + std::to_string(value) + " names no squadron", mend});
      return;
    }
    const auto record = RecordAt<SquadronRecord>(squadrons, squadron);
    if (record && Get(*record, SquadronRecord::kSquadronName).empty()) {
      findings.push_back({kPlayers, n,
                          "squadron byte " + std::to_string(value) + ", but squadron " + std::to_string(squadron) +
                              " is empty",
                          mend});
    }
  });
  return findings;
}

std::vector<Finding> CheckSquadronNamesDiffer(const GameImage& game) {
  std::vector<Finding> findings;
  const FileBytes* squadrons = FileOf(game, kSquadrons);
  // The player holding each squadron's leader byte: the one who can disband it.
  std::map<int, int> leaders;
  ForEachPlayer(game, [&](int n, const PlayerRecord& player) {
    const int value = Get(player, PlayerRecord::kSquadron);
    if (LeaderByte(value)) leaders.emplace(SquadronOfByte(value), n);
  });
  std::map<std::string, int> first;
  for (int n = gamedata::kFirstSquadron; n <= gamedata::kLastSquadron; ++n) {
    const auto record = RecordAt<SquadronRecord>(squadrons, n);
    if (!record) continue;
    const std::string name = Get(*record, SquadronRecord::kSquadronName);
    if (name.empty()) continue;
    const auto [at, isNew] = first.emplace(name, n);
    if (isNew) continue;
    const auto leader = leaders.find(n);
    findings.push_back({kSquadrons, n, "named " + Quoted(name) + " like squadron " + std::to_string(at->second),
                        leader != leaders.end()
                            ? PlayerCommand(leader->second, "V (Squadron #): disband it and create it anew")
                            : "no player leads it to disband it: copy SQUADRON.TN from a backup"});
  }
  return findings;
}

std::vector<Finding> CheckLeadersLead(const GameImage& game) {
  std::vector<Finding> findings;
  const FileBytes* squadrons = FileOf(game, kSquadrons);
  if (squadrons == nullptr) return findings;
  const PlayerHandles handles(game);
  // A player holding a leader byte leads the squadron whose record names him.
  ForEachPlayer(game, [&](int n, const PlayerRecord& player) {
    const int value = Get(player, PlayerRecord::kSquadron);
    if (!LeaderByte(value)) return;
    const auto record = RecordAt<SquadronRecord>(squadrons, SquadronOfByte(value));
    if (!record || Get(*record, SquadronRecord::kSquadronName).empty()) return;  // squadrons exist says so
    const std::string leader = Get(*record, SquadronRecord::kLeaderName);
    if (leader == Get(player, PlayerRecord::kHandle)) return;
    const std::string squadron = std::to_string(SquadronOfByte(value));
    const std::string disband = "V (Squadron #) disbands squadron " + squadron + " with its members";
    // A leader renamed in the editor leaves his old handle in the squadron's record.
    findings.push_back({kPlayers, n, "leads squadron " + squadron + ", whose leader is " + Quoted(leader),
                        handles.PlayerOf(leader)
                            ? "copy USERFILE.TN from a backup, or " + PlayerCommand(n, disband)
                            : PlayerCommand(n, "B (Handle) back to " + Quoted(leader) + " if he was renamed; else " +
                                                   disband)});
  });
  // A squadron's leader is a player.
  if (!handles.HasPlayers()) return findings;
  for (int n = gamedata::kFirstSquadron; n <= gamedata::kLastSquadron; ++n) {
    const auto record = RecordAt<SquadronRecord>(squadrons, n);
    if (!record || Get(*record, SquadronRecord::kSquadronName).empty()) continue;
    const std::string leader = Get(*record, SquadronRecord::kLeaderName);
    if (handles.PlayerOf(leader)) continue;
    findings.push_back({kSquadrons, n, "its leader " + Quoted(leader) + " is no player",
                        "wardesk: Player Editor, B (Handle) of its renamed leader back to " + Quoted(leader) +
                            ", or copy SQUADRON.TN from a backup"});
  }
  // A squadron's leader holds its leader byte: he alone can disband it.
  std::set<int> led;
  ForEachPlayer(game, [&](int, const PlayerRecord& player) {
    const int value = Get(player, PlayerRecord::kSquadron);
    if (LeaderByte(value)) led.insert(SquadronOfByte(value));
  });
  for (int n = gamedata::kFirstSquadron; n <= gamedata::kLastSquadron; ++n) {
    const auto record = RecordAt<SquadronRecord>(squadrons, n);
    if (!record || Get(*record, SquadronRecord::kSquadronName).empty() || led.contains(n)) continue;
    const std::string leader = Get(*record, SquadronRecord::kLeaderName);
    if (!handles.PlayerOf(leader)) continue;  // said above: its leader is no player
    findings.push_back({kSquadrons, n,
                        "no player holds its leader byte " + std::to_string(n + gamedata::kSquadronLeaderOffset) +
                            ", not even its leader " + Quoted(leader) + ": nobody can disband it",
                        "no editor command makes a player its leader: copy USERFILE.TN and SQUADRON.TN from a "
                        "backup"});
  }
  return findings;
}

std::vector<Finding> CheckPlayersInsideBases(const GameImage& game) {
  std::vector<Finding> findings;
  const FileBytes* bases = FileOf(game, common::kBasesFileName);
  if (bases == nullptr) return findings;
  std::set<std::tuple<int, int, int>> squares;
  for (int n = gamedata::kFirstBase; n <= gamedata::kLastBase; ++n) {
    const auto base = RecordAt<BaseRecord>(bases, n);
    if (!base || !gamedata::BaseExists(*base)) continue;
    const int x = Get(*base, BaseRecord::kBaseX);
    const int y = Get(*base, BaseRecord::kBaseY);
    const int level = Get(*base, BaseRecord::kBaseMapLevel);
    if (x != 0 && y != 0 && level != 0) squares.emplace(x, y, level);  // else it stands nowhere
  }
  ForEachPlayer(game, [&](int n, const PlayerRecord& player) {
    if (Get(player, PlayerRecord::kLocation) != gamedata::kLocationPlayerBase) return;
    const int x = Get(player, PlayerRecord::kXCoord);
    const int y = Get(player, PlayerRecord::kYCoord);
    const int level = Get(player, PlayerRecord::kMapLevel);
    if (squares.contains({x, y, level})) return;
    findings.push_back({kPlayers, n, "inside a player base, but no base stands on " + SquareText(x, y, level),
                        PlayerCommand(n, "E (Location) out of the base, or F, G, H onto a base's square")});
  });
  return findings;
}

std::vector<Finding> CheckPrisonersExist(const GameImage& game) {
  std::vector<Finding> findings;
  const PlayerHandles handles(game);
  if (!handles.HasPlayers()) return findings;
  const FileBytes* cells = FileOf(game, common::kPrisonFileName);
  for (int n = gamedata::kFirstCell; n <= gamedata::kLastCell; ++n) {
    const auto cell = RecordAt<PrisonRecord>(cells, n);
    if (!cell) continue;
    const std::string prisoner = Get(*cell, PrisonRecord::kPrisonerName);
    if (prisoner.empty() || handles.PlayerOf(prisoner)) continue;
    findings.push_back({std::string(common::kPrisonFileName), n, "holds " + Quoted(prisoner) + ", who is no player",
                        "no editor command empties a cell of no player: copy PRISON.TN from a backup"});
  }
  return findings;
}

std::vector<Finding> CheckAccountsNamePlayers(const GameImage& game) {
  std::vector<Finding> findings;
  const PlayerHandles handles(game);
  if (!handles.HasPlayers()) return findings;
  const FileBytes* bank = FileOf(game, common::kBankFileName);
  std::map<std::string, int> first;
  for (int n = gamedata::kFirstAccount; n <= gamedata::kLastAccount; ++n) {
    const auto account = RecordAt<BankAccount>(bank, n);
    if (!account) continue;
    const std::string name = Get(*account, BankAccount::kAccountName);
    if (name == gamedata::kFreeAccountName) continue;
    if (handles.PlayerOf(name)) {
      // The game and the loan screen find an account by its name, the first one first.
      const auto [at, isNew] = first.emplace(name, n);
      if (isNew) continue;
      findings.push_back({std::string(common::kBankFileName), n,
                          "a second account of " + Quoted(name) + ", after record " + std::to_string(at->second) +
                              ": the game finds only the first",
                          "no editor command frees an account: copy BANK.TN from a backup"});
      continue;
    }
    // Deleting a player leaves his account in his name: a new player of that handle
    // takes over its loan and fines.
    findings.push_back({std::string(common::kBankFileName), n, "the account of " + Quoted(name) + ", who is no player",
                        "wardesk: Player Editor, B (Handle) of the renamed player back to " + Quoted(name) +
                            "; the account of a deleted player no editor command frees: copy BANK.TN from a backup"});
  }
  return findings;
}

std::vector<Finding> CheckHandlesDiffer(const GameImage& game) {
  std::vector<Finding> findings;
  std::map<std::string, int> first;
  ForEachPlayer(game, [&](int n, const PlayerRecord& player) {
    const std::string handle = Get(player, PlayerRecord::kHandle);
    const auto [at, isNew] = first.emplace(handle, n);
    if (isNew) return;
    findings.push_back({kPlayers, n, "has the handle " + Quoted(handle) + " of player " + std::to_string(at->second),
                        PlayerCommand(n, "B (Handle)")});
  });
  return findings;
}

}  // namespace gamecheck
