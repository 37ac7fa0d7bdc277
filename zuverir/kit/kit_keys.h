#pragma once
// The window kit's keys: every key and mouse report read as one code. Characters are
// their CP437 code, extended keys their scan code plus 128, and the mouse has codes of
// its own: the wheel or a movement up or down, the left and the right button.
#include <optional>

#include "console/console.h"

namespace zuverir::kit {

namespace key {
inline constexpr int kBackspace = 8, kEnter = 13, kEsc = 27;
inline constexpr int kF1 = 187, kHome = 199, kUp = 200, kLeft = 203, kRight = 205, kEnd = 207,
                     kDown = 208, kDel = 211;
inline constexpr int kMouseUp = 300, kMouseDown = 301, kMouseLeft = 302, kMouseRight = 303;
}  // namespace key

// Reads codes from the console. It remembers the row of the last mouse report, so that a
// movement reads as up or down; it lives as long as the program.
class KeyReader {
 public:
  // Waits for a key or a mouse report that has a code; other mouse reports (releases,
  // the middle button, sideways movement) are passed over.
  int Read(console::Console& con);

  // The code of a mouse report, if it has one; notes the report's row.
  std::optional<int> FromMouse(const console::MouseEvent& mouse);

 private:
  std::optional<int> lastRow_;
};

// True for the codes that are a typed character (32..255).
inline bool IsTypedCharacter(int code) { return code >= 32 && code <= 255; }

}  // namespace zuverir::kit
