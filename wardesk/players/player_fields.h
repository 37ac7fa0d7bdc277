#pragma once
// The player editor's field commands A to Z and 0 to 9, and where the data panel puts
// them.
#include <span>

#include "wardesk/players/player_session.h"
#include "wardesk/toolkit/field_table.h"

namespace wardesk {

std::span<const FieldRow<PlayerSession>> PlayerFieldTable();

// All 36 lines from row 6 on the 50-row screen; pages of 17 lines from row 5 on the
// 25-row screen (A..Q, R..7, 8 and 9).
inline constexpr PanelLayout kPlayerPanelLayout{6, 5, 17, 31, 35};

// What the password field shows: a fixed mask when there is a password, so that neither
// the password nor its length is ever on the screen.
// The most hits, swings, victories or fights the accuracy and bravery entries take.
inline constexpr int kMostHitsOrFights = 30000;

inline constexpr char kPasswordMask[] = "********";

}  // namespace wardesk
