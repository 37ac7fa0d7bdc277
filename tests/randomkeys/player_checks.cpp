#include "tests/randomkeys/player_checks.h"

#include <algorithm>

#include "common/name_tables.h"
#include "gamecheck/rules.h"
#include "gamedata/bank_account.h"
#include "gamedata/player_record.h"
#include "tests/randomkeys/library_rules.h"

namespace randomkeys {

namespace {

using Bytes = std::vector<std::uint8_t>;
using gamedata::PlayerRecord;

const std::string kPlayers(common::kUserFileName);
const std::string kBank(common::kBankFileName);

template <typename Record>
Record RecordAt(const Bytes& bytes, int n) {
  Record record;
  const std::size_t at = static_cast<std::size_t>(n) * record.bytes.size();
  if (at + record.bytes.size() <= bytes.size()) {
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), record.bytes.size(), record.bytes.begin());
  }
  return record;
}

const Bytes& After(const SessionOutcome& outcome, const std::string& name) { return outcome.after.at(name).bytes; }
const Bytes& Before(const SessionOutcome& outcome, const std::string& name) { return outcome.before.at(name).bytes; }

// The bytes of a player record that no screen names.
Bytes UnnamedBytes(const PlayerRecord& player) {
  Bytes bytes;
  for (const auto* field : {&PlayerRecord::kReserved69.spec, &PlayerRecord::kReserved215.spec}) {
    for (std::size_t at = field->offset; at < gamedata::FieldEnd(*field); ++at) bytes.push_back(player.bytes[at]);
  }
  return bytes;
}

}  // namespace

std::optional<std::string> SquadronsOfPlayersExist(const SessionOutcome& outcome) {
  return FirstFinding(gamecheck::kSquadronsExist, ImageOf(outcome.after));
}

std::optional<std::string> SquadronNamesDiffer(const SessionOutcome& outcome) {
  return FirstFinding(gamecheck::kSquadronNamesDiffer, ImageOf(outcome.after));
}

std::optional<std::string> BankRecordsBeyondUntouched(const SessionOutcome& outcome) {
  const std::size_t from = (gamedata::kLastAccount + 1) * gamedata::kBankRecordSize;
  const Bytes& before = Before(outcome, kBank);
  const Bytes& after = After(outcome, kBank);
  if (before.size() <= from) return "the game has no bank record beyond 99 to watch";
  if (after.size() != before.size() || !std::equal(before.begin() + static_cast<std::ptrdiff_t>(from), before.end(),
                                                   after.begin() + static_cast<std::ptrdiff_t>(from))) {
    return "bank records 100 and beyond changed";
  }
  return std::nullopt;
}

std::optional<std::string> PlayerBytesNoScreenNames(const SessionOutcome& outcome) {
  const Bytes& before = Before(outcome, kPlayers);
  const Bytes& after = After(outcome, kPlayers);
  // The control record is the game's alone.
  if (!std::equal(before.begin(), before.begin() + gamedata::kPlayerRecordSize, after.begin())) {
    return "the control record changed";
  }
  PlayerRecord made;
  gamedata::ClearPlayerRecord(made);
  const Bytes madeBytes = UnnamedBytes(made);
  const Bytes deletedBytes = UnnamedBytes(gamedata::BlankPlayerRecord());
  for (int n = gamedata::kFirstPlayer; n <= gamedata::kLastPlayer; ++n) {
    const Bytes now = UnnamedBytes(RecordAt<PlayerRecord>(after, n));
    if (now != UnnamedBytes(RecordAt<PlayerRecord>(before, n)) && now != madeBytes && now != deletedBytes) {
      return "the reserved bytes of player " + std::to_string(n) + " changed";
    }
  }
  return std::nullopt;
}

}  // namespace randomkeys
