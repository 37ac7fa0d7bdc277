#pragma once
// Little-endian numbers and length-prefixed texts placed into the raw bytes of the game
// files whose records the tools never read, and whole files written from bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace worldgen {

void PutU8(std::span<std::uint8_t> bytes, std::size_t offset, std::uint8_t value);
void PutI32(std::span<std::uint8_t> bytes, std::size_t offset, std::int32_t value);
// A text of capacity `capacity` at `offset`: length byte, then the characters (cut to
// the capacity); the bytes behind the text stay as they are.
void PutText(std::span<std::uint8_t> bytes, std::size_t offset, std::size_t capacity,
             std::string_view text);

// Creates or replaces `path` with exactly `bytes`; throws std::runtime_error naming the
// file and the reason.
void WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes);
void WriteWholeFile(const std::string& path, std::string_view text);

// Record files built in memory, record after record.
class RecordImage {
 public:
  explicit RecordImage(std::size_t recordSize) : recordSize_(recordSize) {}
  // Appends a zero-filled record and returns its bytes to fill.
  std::span<std::uint8_t> Add();
  std::size_t Count() const { return bytes_.size() / recordSize_; }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  std::size_t recordSize_;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace worldgen
