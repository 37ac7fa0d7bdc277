// Measures what the editor sends to a terminal: the bytes of the first paint and of each
// keystroke in a scripted session, rendered by the real terminal renderer. Time is
// virtual, so the title animation costs no waiting.
#include <cstdio>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/scripted_backend.h"
#include "console/terminal/frame.h"
#include "console/terminal/renderer.h"
#include "tests/support/temp_dir.h"
#include "tools/tarnworld/demo_world.h"
#include "wardesk/shell/editor_program.h"

namespace {

// The scripted backend, with every frame also rendered for a terminal and its bytes
// counted per step: a step ends when the program reads a key.
class CountingBackend : public console::ScriptedBackend {
 public:
  void Present(const console::ScreenModel& screen) override {
    ScriptedBackend::Present(screen);
    stepBytes_ += renderer_.Render(console::terminal::CaptureFrame(screen)).size();
  }
  std::optional<console::KeyEvent> ReadKey(bool wait) override {
    if (wait) EndStep();
    return ScriptedBackend::ReadKey(wait);
  }
  void EndStep() {
    steps_.push_back(stepBytes_);
    stepBytes_ = 0;
  }
  const std::vector<std::size_t>& Steps() const { return steps_; }
  const console::terminal::RenderStats& Stats() const { return renderer_.Stats(); }

 private:
  console::terminal::Renderer renderer_;
  std::size_t stepBytes_ = 0;
  std::vector<std::size_t> steps_;
};

}  // namespace

int main() {
  testsupport::TempDir dir;
  worldgen::WriteDemoWorld(dir.Path(), {});
  testsupport::ScopedCurrentDir inDir(dir.Path());

  CountingBackend backend;
  console::Console con(backend);
  const char* keys[] = {"x", "n", "n", "Up", "Esc"};
  for (const char* key : keys) backend.AddKeys(key);
  const int exitCode = wardesk::RunEditor(con, {});
  backend.EndStep();

  const auto& steps = backend.Steps();
  std::printf("wardesk terminal output, exit code %d\n", exitCode);
  std::printf("%-36s %8s\n", "step", "bytes");
  std::printf("%-36s %8zu\n", "title screen, animation and sparkle", steps.at(0));
  for (std::size_t i = 1; i < steps.size(); ++i) {
    const std::string label = std::string("key ") + keys[i - 1] +
                              (i == 1 ? " (base screen and main menu)" : i + 1 == steps.size() ? " (exit)" : "");
    std::printf("%-36s %8zu\n", label.c_str(), steps[i]);
  }
  const auto& stats = backend.Stats();
  std::printf("frames %llu, cells sent %llu, cells skipped %llu\n",
              static_cast<unsigned long long>(stats.frames), static_cast<unsigned long long>(stats.cellsSent),
              static_cast<unsigned long long>(stats.cellsSkipped));
  return exitCode;
}
