/*
 * Measures a captured session by handing its frames in order to one drawing object that lives for
 * the whole session, so what it keeps from one frame carries over to the next. The trait sets
 * build on one another, each adding a single ability to the one before.
 */
#include "bench/step_counters.h"

#include "bench/byte_floor.h"
#include "console/terminal/renderer.h"

namespace bench {

StepBytes RendererBytes(const CapturedSession& session, const console::terminal::TerminalTraits& traits) {
  console::terminal::Renderer renderer(traits);
  return CountPerStep(session, [&](const console::terminal::Frame& frame) {
    renderer.SetTerminalSize(session.terminalRows, console::ScreenModel::kColumns);  // as the backend measures it
    return renderer.Render(frame).size();
  });
}

// Every terminal here is the one the backend set raw, as in the editor.
console::terminal::TerminalTraits PlainTraits() {
  console::terminal::TerminalTraits traits;
  traits.rawOutput = true;
  return traits;
}

console::terminal::TerminalTraits XtermTraits() {
  // A change to PlainTraits reaches this set and the repeating one too.
  console::terminal::TerminalTraits traits = PlainTraits();
  traits.backgroundErase = true;
  return traits;
}

console::terminal::TerminalTraits RepeatingXtermTraits() {
  console::terminal::TerminalTraits traits = XtermTraits();
  traits.repeat = true;
  return traits;
}

StepBytes FloorBytes(const CapturedSession& session) {
  ByteFloor floor;
  return CountPerStep(session, [&](const console::terminal::Frame& frame) { return floor.Frame(frame); });
}

}  // namespace bench
