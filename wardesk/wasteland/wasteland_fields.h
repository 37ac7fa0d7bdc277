#pragma once
// The wasteland editor's commands A to M, the values screen's rows they sit on, and the
// values as the screen shows them.
#include <span>

#include "wardesk/toolkit/field_table.h"
#include "wardesk/wasteland/wasteland_session.h"

namespace wardesk {

std::span<const FieldRow<WastelandSession>> WastelandFieldTable();

// The screen row of each line of WastelandFieldTable(), in the same order.
std::span<const int> WastelandFieldRows();

inline constexpr int kWastelandKeyColumn = 31;
inline constexpr int kWastelandCaptionColumn = 35;

}  // namespace wardesk
