#pragma once
// The four description lines (M) and the four talk lines (N) of the loaded monster,
// edited one line at a time in a box over the lower screen.
#include "wardesk/monsters/monster_session.h"

namespace wardesk {

void EditDescription(MonsterSession& session);

// Beasts cannot talk: refused for them with a notice.
void EditTalk(MonsterSession& session);

}  // namespace wardesk
