#include "tarncheck/game_directory.h"

#include "common/configuration.h"
#include "console/backend.h"
#include "console/console.h"

namespace tarncheck {

namespace {

// The configuration reader writes a few lines of its own as it goes; this program has
// no screen to show them on, and no keys to read.
class SilentBackend : public console::Backend {
 public:
  void StreamText(std::string_view, std::uint8_t) override {}
  void StreamLineEnd() override {}
  void TakeScreen() override {}
  void Present(const console::ScreenModel&) override {}
  std::optional<console::KeyEvent> ReadKey(bool) override { return std::nullopt; }
  std::optional<console::KeyEvent> PeekKey(bool) override { return std::nullopt; }
  void Delay(int) override {}
  console::DosDate Today() override { return {}; }
  console::DosTime Now() override { return {}; }
  int AvailableRows() override { return 25; }
};

}  // namespace

std::string GameDirectoryPrefix(const std::optional<std::string>& named) {
  if (named) {
    const std::string& dir = *named;
    if (dir.empty() || dir.back() == '/' || dir.back() == '\\' || dir.back() == ':') return dir;
    return dir + "\\";
  }
  SilentBackend backend;
  console::Console con(backend);
  common::Configuration config;
  common::ReadConfiguration(con, {}, common::ConfigReader::kEditor, config);
  return config.gamePath;
}

}  // namespace tarncheck
