#pragma once
// The wasteland editor's commands A to M as one table, from which its values screen is drawn.
#include <span>

#include "wardesk/toolkit/field_table.h"
#include "wardesk/wasteland/wasteland_session.h"

namespace wardesk {

std::span<const FieldRow<WastelandSession>> WastelandFieldTable();

// One page from row 5, the key at column 31 and the caption at 35.
inline constexpr PanelLayout kWastelandPanelLayout{5, 5, 17, 31, 35};

}  // namespace wardesk
