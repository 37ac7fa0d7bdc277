#pragma once
// The window kit's drawing: text written straight into the screen at a place and colour
// (no cursor, no wrapping, clipped at the screen's edge), boxes, the one-cell shadow
// beneath them, and text centred between two columns.
#include <cstdint>
#include <string_view>

#include "console/console.h"

namespace zuverir::kit {

// An attribute of a text colour (0..15) on a background (0..7).
std::uint8_t Attr(int text, int background);

// The attribute of a shadow: dark grey on black; the characters beneath stay.
inline constexpr std::uint8_t kShadowAttr = 0x08;

void WriteAt(console::Console& con, int column, int row, std::string_view text, std::uint8_t attr);
void WriteCharAt(console::Console& con, int column, int row, std::uint8_t ch, std::uint8_t attr);

// Gives every cell of the rectangle the attribute, keeping its character.
void FillAttr(console::Console& con, int left, int top, int right, int bottom, std::uint8_t attr);

enum class BoxLines { kSingle, kDouble };

// A frame from (left, top) to (right, bottom), its inside blanked, all in `attr`.
void DrawBox(console::Console& con, int left, int top, int right, int bottom, std::uint8_t attr,
             BoxLines lines = BoxLines::kDouble);

// The dark shadow one cell right of and below a box.
void DrawShadow(console::Console& con, int left, int top, int right, int bottom);

// Writes `text` centred between the columns `left` and `right` (inclusive) on `row`.
void WriteCentred(console::Console& con, int left, int right, int row, std::string_view text,
                  std::uint8_t attr);

}  // namespace zuverir::kit
