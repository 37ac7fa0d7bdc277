#pragma once
// The pause after each page of a list: "[S]top or [ENTER] to continue" while more
// follows, "[ Press [ENTER] to continue ]" after the last page.
#include "wardesk/toolkit/ui_state.h"

namespace wardesk {

inline constexpr char kMorePagesText[] = "[S]top or [ENTER] to continue";
inline constexpr char kLastPageText[] = "[ Press [ENTER] to continue ]";

// Writes the pause text in light green at (column, row) and waits for S or Enter. True
// when the next page is to be shown: more follows and Enter was pressed.
bool ContinuePaging(UiState& ui, int column, int row, bool moreFollows);

}  // namespace wardesk
