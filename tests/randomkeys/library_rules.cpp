#include "tests/randomkeys/library_rules.h"

#include "gamecheck/rules.h"

namespace randomkeys {

gamecheck::GameImage ImageOf(const GameFiles& files) {
  gamecheck::GameImage image;
  for (const auto& [name, state] : files) {
    if (!state.directory) image.emplace(name, state.bytes);
  }
  return image;
}

std::string FindingText(const gamecheck::Finding& finding) {
  std::string text = finding.file;
  if (finding.record >= 0) text += " record " + std::to_string(finding.record);
  return text + ": " + finding.what;
}

std::optional<std::string> FirstFinding(std::string_view rule, const gamecheck::GameImage& image,
                                        const std::function<bool(const gamecheck::Finding&)>& counts) {
  for (const gamecheck::Finding& finding : gamecheck::CheckRule(rule, image)) {
    if (!counts || counts(finding)) return FindingText(finding);
  }
  return std::nullopt;
}

}  // namespace randomkeys
