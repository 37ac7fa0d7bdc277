#include "tarncheck/game_directory.h"

#include "common/configuration.h"

namespace tarncheck {

namespace {

// The configuration reader reports a few lines of its own as it goes; this program has
// no screen to show them on.
class SilentSink : public common::ConfigurationSink {
 public:
  void InfoLine(std::string_view) override {}
  void Line(std::string_view) override {}
};

}  // namespace

std::string GameDirectoryPrefix(const std::optional<std::string>& named) {
  if (named) {
    const std::string& dir = *named;
    if (dir.empty() || dir.back() == '/' || dir.back() == '\\' || dir.back() == ':') return dir;
    return dir + "\\";
  }
  SilentSink sink;
  common::Configuration config;
  common::ReadConfiguration(sink, {}, common::ConfigReader::kEditor, config);
  return config.gamePath;
}

}  // namespace tarncheck
