#pragma once
// The monster merger: makes "MERGED.DAT" in the game directory from "MONSTERS.DAT" and
// the monsters of a second monster file whose names it lacks, and logs the fate of
// every monster examined in "MMERGE.LOG". "MONSTERS.DAT" and the second file are only
// read. Runs inside the monster editor with no monster loaded.
#include "wardesk/monsters/monster_session.h"

namespace wardesk {

void MonsterMerger(MonsterSession& session);

}  // namespace wardesk
