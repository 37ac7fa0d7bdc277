#pragma once
// The 50-row text mode for the life of one editor: switched on when the program uses the
// tall screen, and the old mode put back on every way out, an error included.
#include "wardesk/toolkit/ui_state.h"

namespace wardesk {

class ScopedTallScreen {
 public:
  explicit ScopedTallScreen(UiState& ui);
  ~ScopedTallScreen();
  ScopedTallScreen(const ScopedTallScreen&) = delete;
  ScopedTallScreen& operator=(const ScopedTallScreen&) = delete;

  // Puts the old mode back now (the editor does so before it redraws the main screen).
  void Restore();

 private:
  UiState& ui_;
  int oldRows_ = 0;  // 0: the mode was not switched
};

}  // namespace wardesk
