// The health check on any game image. Input: entries, each a name byte (choosing one of
// the files below), a three-byte little-endian length and that many bytes of the file (the
// last entry takes what is left); a later entry of the same name replaces an earlier one.
//
// Checked: CheckGame ends on every image; every finding names a file that is in the
// image or one the game needs, a record of -1 or more, what is wrong and how it is
// mended; and its findings are exactly those of the rules run one by one.
#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "common/name_tables.h"
#include "fuzz/fuzz_check.h"
#include "gamecheck/check_game.h"
#include "gamecheck/rules.h"

namespace {

using gamecheck::Finding;
using gamecheck::GameImage;

constexpr const char* kNames[] = {
    "USERFILE.TN", "SQUADRON.TN", "PRISON.TN", "BANK.TN",    "BASES.TN",    "MONSTERS.DAT",
    "BASE1.TN",    "BASE1LG.TN",  "BASE2.TN",  "BASE40.TN",  "KESSARN.MAP", "PRISONS.MAP",
    "AFBS.MAP",    "AFBS.TN",     "SHIP.TN",   "CONTROL.TN", "ZUVERIR.DAT", "OW1.DOS",
    "ZUVERIR.TN",  "FRONTIER.TN", "NUKEM.TN",  "NOTES.TXT",
};

GameImage ImageOf(const std::uint8_t* data, std::size_t size) {
  GameImage image;
  std::size_t at = 0;
  while (at + 4 <= size) {
    const std::string name = kNames[data[at] % std::size(kNames)];
    const std::size_t length = data[at + 1] | (data[at + 2] << 8) | (static_cast<std::size_t>(data[at + 3]) << 16);
    at += 4;
    const std::size_t taken = std::min(length, size - at);
    image[name].assign(data + at, data + at + taken);
    at += taken;
  }
  return image;
}

bool Needed(const std::string& name) {
  return std::find(common::kNeededGameFiles.begin(), common::kNeededGameFiles.end(), name) !=
         common::kNeededGameFiles.end();
}

std::string Text(const Finding& f) { return f.file + " " + std::to_string(f.record) + ": " + f.what; }

bool Before(const Finding& a, const Finding& b) {
  return std::tie(a.file, a.record, a.what, a.mend) < std::tie(b.file, b.record, b.what, b.mend);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const GameImage image = ImageOf(data, size);
  std::vector<Finding> findings = gamecheck::CheckGame(image);
  for (const Finding& f : findings) {
    FUZZ_CHECK(image.contains(f.file) || Needed(f.file) || f.file == gamecheck::kAllMaps, Text(f));
    FUZZ_CHECK(f.record >= -1 && !f.what.empty() && !f.mend.empty(), Text(f));
  }
  std::vector<Finding> oneByOne;
  for (const gamecheck::Rule& rule : gamecheck::Rules()) {
    const std::vector<Finding> found = rule.check(image);
    oneByOne.insert(oneByOne.end(), found.begin(), found.end());
  }
  std::sort(findings.begin(), findings.end(), Before);
  std::sort(oneByOne.begin(), oneByOne.end(), Before);
  FUZZ_CHECK(findings == oneByOne, std::to_string(findings.size()) + " findings, " +
                                       std::to_string(oneByOne.size()) + " one rule at a time");
  return 0;
}
