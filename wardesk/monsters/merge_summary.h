#pragma once
// The merger's panel: its title, and the summary of one monster file (its name, the
// monsters of level 0 and of each level 1 to 6, and the total).
#include <cstdint>
#include <string>
#include <string_view>

#include "gamedata/monster_file.h"
#include "wardesk/toolkit/ui_state.h"

namespace wardesk {

struct MergeSummary {
  std::string_view fileCaption;  // "Monster Data File 1 : " and the like
  std::string fileName;
  std::uint8_t captionColour;
  int levelZero;                 // non-empty records among 1 to 10
  gamedata::LevelCounts counts;  // levels 1 to 6
};

// Dots the data panel and writes "[  Monster Merger  ]" above it.
void DrawMergerTitle(UiState& ui);

// The title, then the summary: captions in their colour, numbers right-aligned in three
// places, a rule and the total.
void ShowMergeSummary(UiState& ui, const MergeSummary& summary);

}  // namespace wardesk
