#pragma once
// How much of each file the health check reads. Only the files it judges are read, each
// up to the most its kind holds (a record file: its record size times the most records
// the game uses; a map: its levels), so that a stray or overgrown file costs no more
// than that. A reader takes one byte past the bound, which shows a file longer than it.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "gamecheck/game_image.h"

namespace gamecheck {

struct ReadBound {
  std::size_t unitSize = 0;   // bytes of one record, one map level, or 1 for a text file
  std::size_t units = 0;      // the most of them read; 0: only the file's presence is judged
  std::string_view unitName;  // "records", "levels", "bytes"
  bool longerIsFault = true;  // false: what follows is never read and harms nothing

  std::size_t MostBytes() const { return unitSize * units; }
  // The bytes a reader takes: the bound, and one more where a longer file is a fault.
  std::size_t BytesToRead() const { return units == 0 ? 0 : MostBytes() + (longerIsFault ? 1 : 0); }
};

// The bound of the file of that DOS name (upper case), or nothing when the check does not
// judge it and a reader leaves it unread.
std::optional<ReadBound> ReadBoundOf(std::string_view name);

// True when the image holds more of `name` than its bound: the file is longer, and only
// the bound's finding speaks of its length.
bool OverBound(std::string_view name, std::size_t heldBytes);

}  // namespace gamecheck
