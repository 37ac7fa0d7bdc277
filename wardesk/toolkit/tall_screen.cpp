/*
 * Switches the console to 50 rows and back, the saved row count doubling as the mark that a switch
 * was made.
 */
#include "wardesk/toolkit/tall_screen.h"

namespace wardesk {

ScopedTallScreen::ScopedTallScreen(UiState& ui) : ui_(ui) {
  if (!ui_.tallScreen) return;
  oldRows_ = ui_.con.Screen().Rows();
  ui_.con.SetRows(50);
}

ScopedTallScreen::~ScopedTallScreen() { Restore(); }

void ScopedTallScreen::Restore() {
  if (oldRows_ == 0) return;
  const int rows = oldRows_;
  // Zeroed first, so the destructor does nothing after an early restore.
  oldRows_ = 0;
  ui_.con.SetRows(rows);
}

}  // namespace wardesk
