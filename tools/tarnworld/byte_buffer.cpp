#include "tools/tarnworld/byte_buffer.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace worldgen {

void PutU8(std::span<std::uint8_t> bytes, std::size_t offset, std::uint8_t value) {
  bytes[offset] = value;
}

void PutI32(std::span<std::uint8_t> bytes, std::size_t offset, std::int32_t value) {
  const auto raw = static_cast<std::uint32_t>(value);
  for (std::size_t i = 0; i < 4; ++i) {
    bytes[offset + i] = static_cast<std::uint8_t>((raw >> (8 * i)) & 0xFF);
  }
}

void PutText(std::span<std::uint8_t> bytes, std::size_t offset, std::size_t capacity,
             std::string_view text) {
  const std::size_t length = std::min(capacity, text.size());
  bytes[offset] = static_cast<std::uint8_t>(length);
  std::copy_n(text.begin(), length, bytes.begin() + static_cast<std::ptrdiff_t>(offset + 1));
}

namespace {

void WriteRaw(const std::string& path, const void* data, std::size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    throw std::runtime_error("cannot create " + path + ": " + std::strerror(errno));
  }
  const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
  const int writeErrno = errno;
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    throw std::runtime_error("cannot write " + path + ": " +
                             std::strerror(written ? errno : writeErrno));
  }
}

}  // namespace

void WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  WriteRaw(path, bytes.data(), bytes.size());
}

void WriteWholeFile(const std::string& path, std::string_view text) {
  WriteRaw(path, text.data(), text.size());
}

std::span<std::uint8_t> RecordImage::Add() {
  bytes_.resize(bytes_.size() + recordSize_, 0);
  return std::span<std::uint8_t>(bytes_).subspan(bytes_.size() - recordSize_, recordSize_);
}

}  // namespace worldgen
