#pragma once
// The unsaved-changes question an editor asks before it loads another record or leaves
// one: only when something changed; Y saves; either way the changes count as dealt with.
#include <string_view>

#include "wardesk/toolkit/command_key.h"
#include "wardesk/toolkit/ui_state.h"

namespace wardesk {

// `save` runs on Y (it may refuse; the changes are then lost). DataChanged is off after.
template <typename Save>
void OfferToSave(UiState& ui, std::string_view question, Save save) {
  if (!ui.dataChanged) return;
  if (AskYesNo(ui, question, 0)) save();
  ui.dataChanged = false;
}

}  // namespace wardesk
