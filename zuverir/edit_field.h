#pragma once
// EditField: one value entered in the kit's framed entry field over the current screen.
#include <string>

#include "zuverir/zuverir_context.h"

namespace zuverir {

struct FieldPlace {
  int column, row, width;
  std::string_view prompt;  // "^..." stands in the frame's top edge
};

// Shows the field pre-filled with `value` (the screen beneath saved in the dialog slot
// and put back afterwards) and returns the entry upper-cased with blanks removed from
// both ends; an entry that leaves nothing is asked again, so the result is never empty.
std::string EditField(ZuverirContext& ctx, const FieldPlace& place, const std::string& value);

}  // namespace zuverir
