#pragma once
// The window kit's framed string-entry field: a frame with its prompt, a field pre-filled
// with a value, and line editing in it (typed characters go in at the cursor, Backspace
// and Del erase, Ctrl-U erases everything before the cursor, Left, Right, Home and End
// move; every other key is passed over). Enter or the left button takes the text; Esc or
// the right button gives back the value the field started with.
#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"
#include "zuverir/kit/kit_keys.h"

namespace zuverir::kit {

struct EntryField {
  int column = 1, row = 1;  // where the prompt (or, for a prompt in the frame, the field) starts
  int width = 1;            // cells of the field; a longer text scrolls in it
  // A prompt beginning with "^" stands, without the "^", in the frame's top edge; any
  // other prompt stands to the left of the field. A field that would reach past column
  // 80 moves left until it fits.
  std::string prompt;
  std::string value;        // pre-filled, and given back on Esc
  bool startEmpty = false;  // the field opens empty (Esc still gives back `value`)
  bool upperCase = true;
  int maxLength = 80;
  std::string_view refused;  // characters the field does not take when typed
  std::uint8_t frameAttr = 0x4F;  // frame and prompt: white on red
  std::uint8_t fieldAttr = 0x4E;  // field: yellow on red
};

// Shows the field, edits until Enter or Esc and returns the text. The field stays drawn;
// the caller restores what was beneath it.
std::string RunEntryField(console::Console& con, KeyReader& keys, const EntryField& field);

}  // namespace zuverir::kit
