#include "tests/randomkeys/base_invariants.h"

#include <algorithm>

#include "common/name_tables.h"
#include "gamecheck/rules.h"
#include "gamedata/base_record.h"
#include "gamedata/control_record.h"
#include "gamedata/player_record.h"
#include "gamedata/ship_record.h"
#include "tests/randomkeys/library_rules.h"

namespace randomkeys {

namespace {

using gamedata::BaseRecord;
using gamedata::Get;
using gamedata::PlayerRecord;

template <typename Record>
std::optional<Record> RecordAt(const FileBytes& file, int n) {
  Record record;
  const std::size_t at = static_cast<std::size_t>(n) * record.bytes.size();
  if (file.size() < at + record.bytes.size()) return std::nullopt;
  std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(at), record.bytes.size(), record.bytes.begin());
  return record;
}

struct Square {
  int x = 0, y = 0, level = 0;
  bool operator==(const Square&) const = default;
  std::string Text() const {
    return "(" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(level) + ")";
  }
};

// The square base `n` stands on, or nothing for a base that does not exist or lacks a
// coordinate.
std::optional<Square> BaseSquare(const FileBytes& bases, int n) {
  const std::optional<BaseRecord> base = RecordAt<BaseRecord>(bases, n);
  if (!base || !gamedata::BaseExists(*base)) return std::nullopt;
  const Square square{Get(*base, BaseRecord::kBaseX), Get(*base, BaseRecord::kBaseY),
                      Get(*base, BaseRecord::kBaseMapLevel)};
  if (square.x == 0 || square.y == 0 || square.level == 0) return std::nullopt;
  return square;
}

Square PlayerSquare(const PlayerRecord& player) {
  return {Get(player, PlayerRecord::kXCoord), Get(player, PlayerRecord::kYCoord), Get(player, PlayerRecord::kMapLevel)};
}

bool InsideABase(const PlayerRecord& player) {
  return !gamedata::IsFreeSlot(player) && Get(player, PlayerRecord::kLocation) == gamedata::kLocationPlayerBase;
}

const FileBytes* Bytes(const GameFiles& files, std::string_view name) {
  const auto found = files.find(std::string(name));
  return found == files.end() ? nullptr : &found->second.bytes;
}

// Runs `check` on the named files of the session, before and after.
NamedCheck OnFiles(std::string name, std::vector<std::string_view> files,
                   std::function<std::optional<std::string>(const std::vector<const FileBytes*>& before,
                                                            const std::vector<const FileBytes*>& after)>
                       check) {
  return {std::move(name), [files, check](const SessionOutcome& outcome) -> std::optional<std::string> {
            std::vector<const FileBytes*> before, after;
            for (const std::string_view file : files) {
              before.push_back(Bytes(outcome.before, file));
              after.push_back(Bytes(outcome.after, file));
              if (before.back() == nullptr || after.back() == nullptr) return std::string(file) + " is missing";
            }
            return check(before, after);
          }};
}

}  // namespace

std::optional<std::string> TwoBasesOnOneSquare(const FileBytes& bases) {
  return FirstFinding(gamecheck::kBasesApart, {{std::string(common::kBasesFileName), bases}});
}

std::optional<std::string> PlayerLeftOffItsBase(const FileBytes& basesBefore, const FileBytes& playersBefore,
                                                const FileBytes& basesAfter, const FileBytes& playersAfter) {
  for (int slot = gamedata::kFirstPlayer; slot <= gamedata::kLastPlayer; ++slot) {
    const std::optional<PlayerRecord> was = RecordAt<PlayerRecord>(playersBefore, slot);
    const std::optional<PlayerRecord> now = RecordAt<PlayerRecord>(playersAfter, slot);
    if (!was || !now || !InsideABase(*was) || !InsideABase(*now)) continue;
    for (int n = gamedata::kFirstBase; n <= gamedata::kLastBase; ++n) {
      if (BaseSquare(basesBefore, n) != PlayerSquare(*was)) continue;
      const std::optional<Square> baseNow = BaseSquare(basesAfter, n);
      if (!baseNow) {
        return "player " + std::to_string(slot) + " is still inside base " + std::to_string(n) +
               ", which stands nowhere now";
      }
      if (*baseNow != PlayerSquare(*now)) {
        return "player " + std::to_string(slot) + " of base " + std::to_string(n) + " stands on " +
               PlayerSquare(*now).Text() + ", the base on " + baseNow->Text();
      }
      break;
    }
  }
  return std::nullopt;
}

std::optional<std::string> OwnerNamesNoPlayer(const FileBytes& basesBefore, const FileBytes& basesAfter,
                                              const FileBytes& playersAfter) {
  // The library judges every owner; a session answers only for the owners it set.
  const gamecheck::GameImage image = {{std::string(common::kBasesFileName), basesAfter},
                                      {std::string(common::kUserFileName), playersAfter}};
  return FirstFinding(gamecheck::kOwnersExist, image, [&](const gamecheck::Finding& finding) {
    const std::optional<BaseRecord> was = RecordAt<BaseRecord>(basesBefore, finding.record);
    const std::optional<BaseRecord> now = RecordAt<BaseRecord>(basesAfter, finding.record);
    return !was || !now || Get(*was, BaseRecord::kOwnerName) != Get(*now, BaseRecord::kOwnerName);
  });
}

std::optional<std::string> SettingsFileNotWhole(const FileBytes& before, const FileBytes& after,
                                                std::size_t recordSize) {
  if (after.size() % recordSize == 0 && after.size() / recordSize == before.size() / recordSize) return std::nullopt;
  return std::to_string(after.size()) + " bytes, not " + std::to_string(before.size() / recordSize) + " whole " +
         std::to_string(recordSize) + "-byte records";
}

std::vector<NamedCheck> BaseAndWastelandChecks() {
  const std::string_view bases = common::kBasesFileName;
  const std::string_view players = common::kUserFileName;
  return {
      OnFiles("no two bases on one square", {bases},
              [](const auto&, const auto& after) { return TwoBasesOnOneSquare(*after[0]); }),
      OnFiles("the players inside stand where their base stands", {bases, players},
              [](const auto& before, const auto& after) {
                return PlayerLeftOffItsBase(*before[0], *before[1], *after[0], *after[1]);
              }),
      OnFiles("an owner set names a player", {bases, players},
              [](const auto& before, const auto& after) { return OwnerNamesNoPlayer(*before[0], *after[0], *after[1]); }),
      OnFiles("the ship record whole", {common::kShipFileName},
              [](const auto& before, const auto& after) {
                return SettingsFileNotWhole(*before[0], *after[0], gamedata::kShipRecordSize);
              }),
      OnFiles("the control record whole", {common::kControlFileName},
              [](const auto& before, const auto& after) {
                return SettingsFileNotWhole(*before[0], *after[0], gamedata::kControlRecordSize);
              }),
  };
}

}  // namespace randomkeys
