#pragma once
// What lies under the console: a real terminal or a test script. The console draws
// into its screen model and hands it to the backend to show; keys, delays and the clock
// come from the backend so that tests control them.
#include <cstdint>
#include <optional>
#include <string_view>

#include "calendar/dos_date.h"
#include "console/input_event.h"
#include "console/key_event.h"
#include "console/screen_model.h"
#include "console/terminal_gone.h"

namespace console {

struct DosTime {
  int hour = 0, minute = 0, second = 0, hundredths = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Stream output, used until the program first takes the whole screen: plain lines
  // written in order, with the attribute they were written in (a terminal may colour
  // them; a pipe gets the bare text). `text` holds CP437 bytes without line ends.
  virtual void StreamText(std::string_view text, std::uint8_t attr) = 0;
  virtual void StreamLineEnd() = 0;

  // From now on the backend owns the whole screen.
  virtual void TakeScreen() = 0;
  // Shows the model (only what changed since the last frame) with its cursor.
  virtual void Present(const ScreenModel& screen) = 0;

  // The next key, waiting for one when `wait` is true; nothing when none is there and
  // `wait` is false. A key is not consumed by PeekKey.
  virtual std::optional<KeyEvent> ReadKey(bool wait) = 0;
  virtual std::optional<KeyEvent> PeekKey(bool wait) = 0;

  // Mouse reports, for a program that takes them; off at first. ReadKey and PeekKey pass
  // over mouse reports and drop them; ReadInput returns keys and mouse reports in order.
  // A backend without a mouse keeps the keys alone.
  virtual void SetMouseReporting(bool /*on*/) {}
  virtual std::optional<InputEvent> ReadInput(bool wait) {
    std::optional<KeyEvent> key = ReadKey(wait);
    if (!key) return std::nullopt;
    return InputEvent{*key};
  }

  virtual void Delay(int milliseconds) = 0;
  virtual DosDate Today() = 0;
  virtual DosTime Now() = 0;

  // Rows the display can show (25, or 50 and more when the terminal is that tall).
  virtual int AvailableRows() = 0;

  virtual void Beep() {}
};

}  // namespace console
