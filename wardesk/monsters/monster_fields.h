#pragma once
// The monster screen's field keys A to N as one table, and the data panel drawn from it.
#include <span>

#include "wardesk/monsters/monster_session.h"
#include "wardesk/toolkit/field_table.h"

namespace wardesk {

std::span<const FieldRow<MonsterSession>> MonsterFieldTable();

// The data panel: "[ No monster has been loaded at this time ]", or the loaded monster's
// number in the header and its fields A to N.
void DrawMonsterPanel(MonsterSession& session);

}  // namespace wardesk
