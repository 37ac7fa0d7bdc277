/*
 * Keeps track of which monster is loaded and moves between monsters. The number in the session
 * decides whether one is loaded, and the record beside it has meaning only then. MakeLoaded and
 * UnloadMonster both give back a reserved slot first, so the counts in memory never keep a new
 * monster that was dropped. Stepping picks a start with StepStart, then reads on with StepOnward
 * until a filled slot turns up.
 */
#include "wardesk/monsters/monster_records.h"

#include "gamedata/record_io.h"
#include "wardesk/toolkit/command_key.h"

namespace wardesk {

namespace {

using gamedata::LevelCounts;

constexpr int kFirstSteppedRecord = 2;  // record 1 is never reached by stepping

int LastOfLevelSix(const LevelCounts& counts) {
  return gamedata::LastUsedSlot(gamedata::kTopMonsterLevel, counts);
}

}  // namespace

gamedata::MonsterRecord ReadMonster(const MonsterSession& session, int n) {
  return gamedata::ReadRecord<gamedata::MonsterRecord>(session.file, static_cast<std::uint32_t>(n));
}

void GiveBackPendingSlot(MonsterSession& session) {
  if (!session.pendingAdd) return;
  auto& count = session.counts[static_cast<std::size_t>(session.pendingAddLevel)];
  // The test keeps the count from dropping below zero.
  if (count > 0) --count;
  // With the mark cleared, a second call does nothing, so a slot is given back once only.
  session.pendingAdd = false;
}

void MakeLoaded(MonsterSession& session, int n, const gamedata::MonsterRecord& monster) {
  // Code that reserves a slot has to set pendingAdd after this call; set earlier, the mark would
  // be used up here and the count lowered at once.
  GiveBackPendingSlot(session);
  session.record = monster;
  session.number = n;
  session.ui.dataChanged = false;
}

void UnloadMonster(MonsterSession& session) {
  GiveBackPendingSlot(session);
  session.number.reset();
}

int StepStart(int n, int direction, const LevelCounts& counts) {
  n += direction;
  if (direction > 0) {
    if (n > gamedata::kLastMonsterRecord) return kFirstSteppedRecord;
    const int level = gamedata::LevelOfRecord(n).value_or(0);
    // Suppose a level's block is 51 to 100 with 12 monsters, the last at 62: "+" from 62 goes
    // straight to the first slot of the next level instead of reading 63.
    if (level >= 1 && n > gamedata::LastUsedSlot(level, counts)) {
      return level == gamedata::kTopMonsterLevel ? kFirstSteppedRecord : gamedata::FirstSlot(level + 1);
    }
    return n;
  }
  if (n < kFirstSteppedRecord) return LastOfLevelSix(counts);
  const int level = gamedata::LevelOfRecord(n).value_or(0);
  // With the same block, "-" from 101 comes to 100, which is unused, and goes on to 62.
  if (level >= 1 && n > gamedata::LastUsedSlot(level, counts)) return gamedata::LastUsedSlot(level, counts);
  return n;
}

int StepOnward(int n, int direction, const LevelCounts& counts) {
  // Moves by single records without looking at the counts; empty slots on the way are read and
  // passed over by StepMonster.
  n += direction;
  if (n > gamedata::kLastMonsterRecord) return kFirstSteppedRecord;
  if (n < kFirstSteppedRecord) return LastOfLevelSix(counts);
  return n;
}

void StepMonster(MonsterSession& session, int direction) {
  // Loading another monster overwrites session.record, so a step now would lose the changes.
  if (session.ui.dataChanged) {
    ShowNotice(session.ui, "(+) and (-) are not available after a monster has been changed", 0);
    return;
  }
  if (!session.Loaded()) return;
  // Each record is read at most once; a file without any other monster leaves the
  // loaded one as it is.
  int n = StepStart(*session.number, direction, session.counts);
  for (int reads = 0; reads < gamedata::kLastMonsterRecord; ++reads) {
    const gamedata::MonsterRecord monster = ReadMonster(session, n);
    if (!gamedata::IsEmptyMonsterSlot(monster)) {
      MakeLoaded(session, n, monster);
      return;
    }
    n = StepOnward(n, direction, session.counts);
  }
}

}  // namespace wardesk
