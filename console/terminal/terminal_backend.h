#pragma once
// The console backend for a real UTF-8, xterm-compatible terminal. Until the program takes
// the screen its output is a plain stream of lines (coloured on a terminal, bare text to a
// pipe or file); from then on it owns the screen in raw mode and draws frames through the
// renderer. It gives the terminal back on every way out and leaves the last screen
// standing, with the cursor where the program left it. When its output closes (the
// reader of a pipe left) nothing more is written, and the call that draws or waits for a
// key throws OutputClosed.
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/backend.h"
#include "console/terminal/byte_source.h"
#include "console/terminal/frame.h"
#include "console/terminal/input_event.h"
#include "console/terminal/renderer.h"
#include "console/terminal/terminal_modes.h"
#include "console/terminal/terminal_traits.h"

namespace console::terminal {

class TerminalBackend : public Backend {
 public:
  // Keys come from `inputFd`, output goes to `outputFd`; neither is closed. Raw mode is
  // set on whichever of them is a terminal (the input first). The terminal's traits come
  // from `environment` (whose texts outlive the backend) and, where that leaves them in
  // doubt, from asking the terminal as the screen is first taken.
  TerminalBackend(int inputFd, int outputFd, const TerminalEnvironment& environment = EnvironmentOfProcess());
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  void StreamText(std::string_view text, std::uint8_t attr) override;
  void StreamLineEnd() override;
  void TakeScreen() override;
  void Present(const ScreenModel& screen) override;
  std::optional<KeyEvent> ReadKey(bool wait) override;
  std::optional<KeyEvent> PeekKey(bool wait) override;
  void Delay(int milliseconds) override;
  DosDate Today() override;
  DosTime Now() override;
  int AvailableRows() override;
  void Beep() override;

  // Mouse reports (presses, releases and the wheel, in SGR form) while on; off at first.
  // ReadKey and PeekKey pass over mouse reports and drop them; ReadInput returns both.
  void SetMouseReporting(bool on) override;
  std::optional<InputEvent> ReadInput(bool wait) override;

  const RenderStats& Stats() const { return renderer_.Stats(); }
  bool ScreenTaken() const { return screenTaken_; }

 private:
  std::optional<KeyEvent> NextKey(bool wait, bool consume);
  bool PumpInput(bool wait);
  void DecodeBuffered();
  bool WaitForInput(int timeoutMs);
  void HandleSignals();
  void Suspend();
  void EnterScreen();
  void AskTerminal();
  void LeaveScreen();
  void Repaint();
  void Paint();
  std::string RestoreBytes() const;
  void Arm(std::string_view restoreBytes);
  class StreamKeyWait;
  void Write(std::string_view bytes);
  void CheckOutput() const;

  int inputFd_;
  int outputFd_;
  bool outputIsTerminal_;
  TerminalEnvironment environment_;
  TerminalTraits traits_;
  RawMode rawMode_;
  FdByteSource source_;
  std::chrono::milliseconds escDelay_;
  std::deque<InputEvent> queue_;
  Renderer renderer_;

  bool outputClosed_ = false;
  bool screenTaken_ = false;
  bool mouse_ = false;
  std::optional<Frame> lastFrame_;
  bool requestShown_ = false;
  bool resizeAsked_ = false;
  std::optional<std::uint8_t> streamPen_;
};

// The backend on the process's own terminal (standard input and output).
std::unique_ptr<Backend> OpenTerminalBackend();

}  // namespace console::terminal
