#pragma once
// What differs between two documents of the export's shape, in the lines the change
// history writes for a save: a record by its file, number and name, its fields by the
// editors' names with old and new value, the bytes no field names as a count, and a
// map's levels by the cells changed.
#include <string>

#include "tarnctl/field_values.h"

namespace tarnctl {

// "USERFILE.TN record 7 (MOTHBALL): crystals 26300 → 124600, 1 other byte", a line for
// each record or level that differs; "" when nothing does.
std::string DiffDocuments(const Json& a, const Json& b);

}  // namespace tarnctl
