#pragma once
// The 25-row layout for the life of an editor that always draws on 25 rows: while it
// runs, the prompt row is row 24 and a dotted panel has 17 rows, whatever mode the
// program chose at start-up; the program's choice is put back on every way out.
#include "wardesk/toolkit/ui_state.h"

namespace wardesk {

class ScopedNormalScreen {
 public:
  explicit ScopedNormalScreen(UiState& ui) : ui_(ui), wasTall_(ui.tallScreen) { ui_.tallScreen = false; }
  ~ScopedNormalScreen() { ui_.tallScreen = wasTall_; }
  ScopedNormalScreen(const ScopedNormalScreen&) = delete;
  ScopedNormalScreen& operator=(const ScopedNormalScreen&) = delete;

 private:
  UiState& ui_;
  bool wasTall_;
};

}  // namespace wardesk
