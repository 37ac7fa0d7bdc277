#pragma once
// The merge proper: "MONSTERS.DAT" copied into a merged image at a steady pace, then
// every monster of the second file compared by name, level by level, and added where
// its level has room; each fate is a line of "MMERGE.LOG".
#include <string>
#include <vector>

#include "fileio/record_file.h"
#include "gamedata/monster_file.h"
#include "wardesk/monsters/merged_image.h"
#include "wardesk/monsters/monster_session.h"

namespace wardesk {

struct MergeResult {
  MergedImage image;
  gamedata::LevelCounts counts{};  // the monsters of each level 1..6 of the image
  std::vector<std::string> log;    // the lines of "MMERGE.LOG"
};

// Reads records 0 to 300 of the editor's monster file into the image; after every tenth
// record a pause of 100 ms and a dot behind the message on the prompt row.
MergedImage CopyMonsterFile(MonsterSession& session);

// Merges the second file (its level counts `sourceCounts`) into `result`, whose image
// holds the copy and whose counts start as the editor's. A name is looked up in
// "MONSTERS.DAT" only, without regard to case. A new monster of level 1 to 6 goes to the
// next free slot of its level while the level is below its merge limit; one of level 0
// goes to the first empty record among 3 to 10; one without room is logged as not added.
void MergeLevels(MonsterSession& session, const fileio::RecordFile& source, const gamedata::LevelCounts& sourceCounts,
                 MergeResult& result);

}  // namespace wardesk
