// The monsters area: the header's level counts and the records they cover.
#include <string>

#include "common/name_tables.h"
#include "gamecheck/image_records.h"
#include "gamecheck/rules.h"
#include "gamedata/monster_file.h"
#include "gamedata/monster_record.h"

namespace gamecheck {

namespace {

using gamedata::MonsterHeaderRecord;
using gamedata::MonsterRecord;

const std::string kMonsters(common::kMonstersFileName);
const std::string kBackup = "no editor command mends it: copy MONSTERS.DAT from a backup";

}  // namespace

std::vector<Finding> CheckLevelBlocks(const GameImage& game) {
  std::vector<Finding> findings;
  const FileBytes* monsters = FileOf(game, kMonsters);
  const auto header = RecordAt<MonsterHeaderRecord>(monsters, 0);
  if (!header) return findings;
  for (int level = 1; level <= gamedata::kTopMonsterLevel; ++level) {
    const gamedata::LevelBlock& block = gamedata::BlockOfLevel(level);
    const int count = gamedata::Get(*header, MonsterHeaderRecord::kLevelCounts, level);
    const std::string ofLevel = " of level " + std::to_string(level);
    if (count < 1) {
      findings.push_back({kMonsters, 0, "no monster" + ofLevel + " counted",
                          "wardesk: Monster Editor, F3 Add Monster on level " + std::to_string(level) + ", F4 Save"});
      continue;
    }
    if (block.base + count > block.lastRecord) {
      findings.push_back({kMonsters, 0,
                          std::to_string(count) + " monsters" + ofLevel + " counted, more than its " +
                              std::to_string(block.lastRecord - block.base) + " records",
                          kBackup});
      continue;
    }
    for (int n = block.base + 1; n <= block.base + count; ++n) {
      const auto monster = RecordAt<MonsterRecord>(monsters, n);
      if (!monster) break;  // a short file is the files area's finding
      if (gamedata::IsEmptyMonsterSlot(*monster)) {
        findings.push_back({kMonsters, n, "empty, inside the used range" + ofLevel, kBackup});
      } else if (const int held = gamedata::Get(*monster, MonsterRecord::kLevel); held != level) {
        findings.push_back({kMonsters, n, "a monster of level " + std::to_string(held) + " in the used range" + ofLevel,
                            kBackup});
      }
    }
  }
  return findings;
}

}  // namespace gamecheck
