#include "bench/step_counters.h"

#include "bench/byte_floor.h"
#include "console/terminal/renderer.h"

namespace bench {

StepBytes RendererBytes(const CapturedSession& session) {
  console::terminal::Renderer renderer;
  return CountPerStep(session, [&](const console::terminal::Frame& frame) { return renderer.Render(frame).size(); });
}

StepBytes FloorBytes(const CapturedSession& session) {
  ByteFloor floor;
  return CountPerStep(session, [&](const console::terminal::Frame& frame) { return floor.Frame(frame); });
}

}  // namespace bench
