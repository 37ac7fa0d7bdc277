#pragma once
// The 25-row layout for the life of an editor that never uses the 50-row screen (the
// monster, base and wasteland editors): while it runs, the prompt row is row 24 and a panel of
// "0 rows" has 17, whatever the program chose; the choice is put back on every way out.
#include "wardesk/toolkit/ui_state.h"

namespace wardesk {

class ScopedNormalLayout {
 public:
  explicit ScopedNormalLayout(UiState& ui) : ui_(ui), wasTall_(ui.tallScreen) { ui_.tallScreen = false; }
  ~ScopedNormalLayout() { ui_.tallScreen = wasTall_; }
  ScopedNormalLayout(const ScopedNormalLayout&) = delete;
  ScopedNormalLayout& operator=(const ScopedNormalLayout&) = delete;

 private:
  UiState& ui_;
  bool wasTall_;
};

}  // namespace wardesk
