#pragma once
// The window kit's yes/no question box: the question in a framed box with the two answers
// below it, "Yes" highlighted first. Y and N answer at once, and so does a click on an
// answer; Left, Right, Tab or the wheel move the highlight, Enter or a click elsewhere take
// it; Esc or the right button answer no.
// The box saves the screen beneath it in a slot and restores it when it closes.
#include <cstdint>
#include <string>

#include "console/console.h"
#include "zuverir/kit/kit_keys.h"

namespace zuverir::kit {

struct YesNoBox {
  int column = 1, row = 1;  // the box's top-left corner
  std::string question;
  std::uint8_t textAttr = 0x1E;  // the question: yellow on blue
  std::uint8_t boxAttr = 0x1F;   // the frame and the answers: white on blue
  int slot = 4;
};

bool AskYesNo(console::Console& con, KeyReader& keys, const YesNoBox& box);

}  // namespace zuverir::kit
