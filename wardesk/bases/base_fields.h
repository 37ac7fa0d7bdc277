#pragma once
// The base editor's field commands A to K and the rows of the data panel they sit on.
#include <span>

#include "wardesk/bases/base_session.h"
#include "wardesk/toolkit/field_table.h"

namespace wardesk {

std::span<const FieldRow<BaseSession>> BaseFieldTable();

// One page from row 5, the key at column 31 and the caption at 35.
inline constexpr PanelLayout kBasePanelLayout{5, 5, 17, 31, 35};

// What the access code field shows: a fixed mask when there is a code, so that neither
// the code nor its length is ever on the screen.
inline constexpr char kAccessCodeMask[] = "****";

}  // namespace wardesk
