#pragma once
// The configuration form: the configuration menu, repeated until Esc, with an entry for
// each setting (the directories tested as they are entered) and the save item that writes
// "ZUVERIR.DAT" and the batch files. Changed values stay in memory until a save.
#include "zuverir/zuverir_context.h"

namespace zuverir {

void RunConfigForm(ZuverirContext& ctx);

// The entry of one setting (item 1 to 12) with its prompt, place and, for a directory,
// the test and the refusal.
void EnterSetting(ZuverirContext& ctx, int item);

}  // namespace zuverir
