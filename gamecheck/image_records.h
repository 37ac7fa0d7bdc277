#pragma once
// Reading the records of a game image: a file by name, one whole record of it, and the
// handles of the player file, which most companion-file rules compare against.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "gamecheck/game_image.h"

namespace gamecheck {

using FileBytes = std::vector<std::uint8_t>;

// The bytes of `name`, or nullptr when the image lacks it.
const FileBytes* FileOf(const GameImage& game, std::string_view name);

// Record n of `file`, or nothing when the file lacks it or does not hold it whole.
template <typename Record>
std::optional<Record> RecordAt(const FileBytes* file, int n) {
  Record record;
  const std::size_t size = record.bytes.size();
  if (file == nullptr || n < 0 || file->size() / size <= static_cast<std::size_t>(n)) return std::nullopt;
  std::copy_n(file->begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(n) * size), size,
              record.bytes.begin());
  return record;
}

// The players of the player file with a handle: each handle with the first player
// number that bears it.
class PlayerHandles {
 public:
  explicit PlayerHandles(const GameImage& game);
  bool HasPlayers() const { return players_ != nullptr; }
  // The first player with this handle, or nothing; an empty handle is nobody's.
  std::optional<int> PlayerOf(const std::string& handle) const;

 private:
  const FileBytes* players_ = nullptr;
  std::unordered_map<std::string, int> first_;
};

// What is wrong with a file of `size` bytes that should hold whole records of
// `recordSize` bytes, at least `records` of them; empty when nothing is.
std::string WholeRecordsFault(std::size_t size, std::size_t recordSize, std::size_t records);

// "(x,y,level)" as the findings name a square.
std::string SquareText(int x, int y, int level);

// A text as the findings quote it.
std::string Quoted(std::string_view text);

}  // namespace gamecheck
