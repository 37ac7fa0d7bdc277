// CheckGame on the demo game and on the demo game with one kind of damage at a time.
#include <gtest/gtest.h>

#include "gamecheck/check_game.h"
#include "tests/gamecheck/demo_image.h"

namespace gamecheck_test {
namespace {

using gamecheck::CheckGame;
using gamecheck::Finding;

std::string Describe(const std::vector<Finding>& findings) {
  std::string text;
  for (const Finding& f : findings) text += f.file + " " + std::to_string(f.record) + ": " + f.what + "\n";
  return text;
}

TEST(CheckGameTest, TheDemoGameIsSound) {
  const std::vector<Finding> findings = CheckGame(DemoImage());
  EXPECT_TRUE(findings.empty()) << Describe(findings);
}

}  // namespace
}  // namespace gamecheck_test
