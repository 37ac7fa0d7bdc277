#pragma once
// The base editor's field commands A to K and the rows of the data panel they sit on.
#include <span>

#include "wardesk/bases/base_session.h"
#include "wardesk/toolkit/field_table.h"

namespace wardesk {

std::span<const FieldRow<BaseSession>> BaseFieldTable();

// The screen row of each line of BaseFieldTable(), in the same order.
std::span<const int> BaseFieldRows();

inline constexpr int kBaseKeyColumn = 31;
inline constexpr int kBaseCaptionColumn = 35;

// What the access code field shows: a fixed mask when there is a code, so that neither
// the code nor its length is ever on the screen.
inline constexpr char kAccessCodeMask[] = "****";

}  // namespace wardesk
