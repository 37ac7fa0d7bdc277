#include "console/terminal/terminal_modes.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace console::terminal {

std::optional<TerminalSize> QueryTerminalSize(int fd) {
  winsize ws{};
  if (ioctl(fd, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return std::nullopt;
  return TerminalSize{ws.ws_row, ws.ws_col};
}

termios MakeRawMode(const termios& original) {
  termios raw = original;
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                        ICRNL | IXON | IXOFF);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

bool RawMode::Enter() {
  if (fd_ < 0 || !isatty(fd_)) return false;
  if (!original_) {
    termios current{};
    if (tcgetattr(fd_, &current) != 0) return false;
    original_ = current;
  }
  const termios raw = MakeRawMode(*original_);
  // TCSANOW keeps keys typed ahead: they are read as the first keys.
  if (tcsetattr(fd_, TCSANOW, &raw) != 0) return false;
  active_ = true;
  return true;
}

void RawMode::Restore() {
  if (!active_) return;
  // TCSADRAIN: the bytes already written go out under raw mode, as they were meant.
  tcsetattr(fd_, TCSADRAIN, &*original_);
  active_ = false;
}

}  // namespace console::terminal
