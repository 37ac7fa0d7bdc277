#include "console/terminal/esc_delay.h"

#include <cstdlib>

namespace console::terminal {

std::chrono::milliseconds EscDelayFrom(const char* text) {
  if (text == nullptr || *text == '\0') return kDefaultEscDelay;
  long long value = 0;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return kDefaultEscDelay;
    // Saturates instead of overflowing: any number past the cap is the cap.
    if (value <= kMaxEscDelay.count()) value = value * 10 + (*c - '0');
  }
  return std::chrono::milliseconds(value < kMaxEscDelay.count() ? value : kMaxEscDelay.count());
}

std::chrono::milliseconds EscDelayFromEnvironment() { return EscDelayFrom(std::getenv("ESCDELAY")); }

}  // namespace console::terminal
