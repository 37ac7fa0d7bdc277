#pragma once
// The pause after each page of a list: "[S]top or [ENTER] to continue" while more
// follows, "[ Press [ENTER] to continue ]" after the last page.
#include <span>

#include "wardesk/toolkit/ui_state.h"

namespace wardesk {

inline constexpr char kMorePagesText[] = "[S]top or [ENTER] to continue";
inline constexpr char kLastPageText[] = "[ Press [ENTER] to continue ]";

// Writes the pause text in light green at (column, row) and waits for S or Enter. True
// when the next page is to be shown: more follows and Enter was pressed.
bool ContinuePaging(UiState& ui, int column, int row, bool moreFollows);

// The same pause on a page whose lines can be picked: Up and Down move a marker at
// `markerColumn` beside the lines on `lineRows`, and Enter with the marker shown picks
// that line. Until the marker is moved, S and Enter mean what they mean above.
struct PickablePage {
  int column = 38;
  int row = 21;
  int markerColumn = 30;
  std::span<const int> lineRows;
  int marked = -1;  // the line marked at first; -1: none
};

struct PageOutcome {
  enum class Kind { kNextPage, kStop, kPicked } kind = Kind::kStop;
  int line = -1;  // for kPicked: the index into lineRows
};

PageOutcome PauseOnPickablePage(UiState& ui, const PickablePage& page, bool moreFollows);

}  // namespace wardesk
