#pragma once
// The name search over the monster file: partial for Find, exact for the merger.
#include <optional>
#include <string_view>

#include "wardesk/monsters/monster_session.h"

namespace wardesk {

enum class SearchMode {
  kPartial,  // the text occurs in the name; the loaded monster never matches
  kExact,    // the name equals the text
};

// Searches records 1 to the last monster of level 6 (by the counts in memory), starting
// at the loaded monster (or record 1) and wrapping round to 1; letter case is ignored.
// Each record is visited at most once, also when the search starts above the last
// monster of level 6. A partial search shows each name it reads on the prompt row.
// Returns the number of the first record that matches.
std::optional<int> SearchMonsters(MonsterSession& session, std::string_view text, SearchMode mode);

// Find: asks for a search text and loads the first monster whose name holds it.
void FindMonster(MonsterSession& session);

}  // namespace wardesk
