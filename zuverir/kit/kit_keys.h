#pragma once
// The window kit's keys: every key and mouse report read as one code. Characters are
// their CP437 code (0..255); extended keys have codes of their own above that, their scan
// code plus kExtendedBase, so that no extended key reads as a character (Home, scan 71,
// would otherwise be CP437 199); the mouse has codes of its own beyond both: the wheel or
// a movement up or down, the left and the right button.
#include <optional>

#include "console/console.h"
#include "console/key_event.h"

namespace zuverir::kit {

namespace key {
inline constexpr int kExtendedBase = 256;
constexpr int Extended(int scan) { return kExtendedBase + scan; }

inline constexpr int kCtrlU = 21, kBackspace = 8, kEnter = 13, kEsc = 27;
inline constexpr int kF1 = Extended(console::scan::kF1), kHome = Extended(console::scan::kHome),
                     kUp = Extended(console::scan::kUp), kLeft = Extended(console::scan::kLeft),
                     kRight = Extended(console::scan::kRight), kEnd = Extended(console::scan::kEnd),
                     kDown = Extended(console::scan::kDown), kDel = Extended(console::scan::kDel);
inline constexpr int kMouseUp = 600, kMouseDown = 601, kMouseLeft = 602, kMouseRight = 603;
}  // namespace key

// Where a button was pressed, counted from 1 as the screen is.
struct ClickPlace {
  int column = 0, row = 0;
};

// Reads codes from the console. It remembers the row of the last mouse report, so that a
// movement reads as up or down, and the place of the last button press, so that a menu
// can tell what was clicked; it lives as long as the program.
class KeyReader {
 public:
  // Waits for a key or a mouse report that has a code; other mouse reports (releases,
  // the middle button, sideways movement) are passed over.
  int Read(console::Console& con);

  // The code of a mouse report, if it has one; notes the report's row.
  std::optional<int> FromMouse(const console::MouseEvent& mouse);

  // The place of the button press that gave the last kMouseLeft or kMouseRight.
  ClickPlace LastClick() const { return lastClick_; }

 private:
  std::optional<int> lastRow_;
  ClickPlace lastClick_;
};

// True for the codes that are a typed character: CP437 32..255 but the DEL control (127).
inline bool IsTypedCharacter(int code) { return code >= 32 && code <= 255 && code != 127; }

}  // namespace zuverir::kit
