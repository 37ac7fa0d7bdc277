#pragma once
// The demo game as a game image, and small edits of its records, from which each test
// makes the one kind of damage it looks for.
#include <algorithm>
#include <cstddef>
#include <string>

#include "gamecheck/game_image.h"

namespace gamecheck_test {

// The files of a demo game written by the world generator with its default seed, read
// once per test program.
const gamecheck::GameImage& DemoImage();

// Changes record n of `file` in `image` through `change(record)`; the record must be in
// the file.
template <typename Record, typename Change>
void EditRecord(gamecheck::GameImage& image, const std::string& file, int n, Change change) {
  std::vector<std::uint8_t>& bytes = image.at(file);
  Record record;
  const auto at = static_cast<std::ptrdiff_t>(static_cast<std::size_t>(n) * record.bytes.size());
  std::copy_n(bytes.begin() + at, record.bytes.size(), record.bytes.begin());
  change(record);
  std::copy(record.bytes.begin(), record.bytes.end(), bytes.begin() + at);
}

}  // namespace gamecheck_test
