#pragma once
// The name search over the monster file behind Find.
#include <optional>
#include <string_view>

#include "wardesk/monsters/monster_session.h"

namespace wardesk {

// Searches records 1 to the last monster of level 6 (by the counts in memory), starting
// at the loaded monster (or record 1) and wrapping round to 1, for a name that holds the
// text, letter case ignored; the loaded monster never matches. Each record is visited at
// most once, also when the search starts above the last monster of level 6, and each
// name read is shown on the prompt row. Returns the number of the first record that
// matches.
std::optional<int> SearchMonsters(MonsterSession& session, std::string_view text);

// Find: asks for a search text and loads the first monster whose name holds it.
void FindMonster(MonsterSession& session);

}  // namespace wardesk
