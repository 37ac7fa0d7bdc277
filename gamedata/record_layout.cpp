/*
 * Turns field descriptors into bounds-checked reads and writes on a record's raw bytes. The four
 * codec functions first check the field's kind, then get the element's offset from CheckedOffset,
 * and only then touch the bytes, so a throw leaves the record unchanged. No state is kept between
 * calls. FindField stands apart and only searches a layout.
 */
#include "gamedata/record_layout.h"

#include <algorithm>
#include <stdexcept>

namespace gamedata {
namespace {

// Where element `element` of `field` starts in a record of `recordSize` bytes; throws
// before anything is read or written when it would reach outside the record.
std::size_t CheckedOffset(std::size_t recordSize, const FieldSpec& field, int element) {
  // Must precede ElementOffset, where element 0 would become a huge unsigned factor.
  if (element < 1 || element > field.count) {
    throw std::out_of_range("element " + std::to_string(element) + " of field " +
                            std::string(field.name));
  }
  const std::size_t offset = ElementOffset(field, element);
  // The sum is one past the element's last byte, so equality is allowed: offset 299 with size 1
  // gives 300 and fits a 300-byte record.
  if (offset + ElementSize(field) > recordSize) {
    throw std::out_of_range("field " + std::string(field.name) + " lies outside the record");
  }
  return offset;
}

void RequireNumber(const FieldSpec& field) {
  if (field.kind == FieldKind::kText) {
    throw std::invalid_argument("field " + std::string(field.name) + " is a text");
  }
}

void RequireText(const FieldSpec& field) {
  if (field.kind != FieldKind::kText) {
    throw std::invalid_argument("field " + std::string(field.name) + " is a number");
  }
}

}  // namespace

std::int64_t ReadNumber(std::span<const std::uint8_t> bytes, const FieldSpec& field,
                        int element) {
  RequireNumber(field);
  const std::size_t offset = CheckedOffset(bytes.size(), field, element);
  const std::size_t size = ElementSize(field);
  std::uint32_t raw = 0;
  // Lowest byte first: the bytes E8 03 give 232 + 3 * 256 = 1000.
  for (std::size_t i = 0; i < size; ++i) raw |= std::uint32_t{bytes[offset + i]} << (8 * i);
  // Narrowing to the field's own width restores the sign: raw 65535 returns -1 from a kS16 field
  // but stays 65535 from a kU16 field.
  switch (field.kind) {
    case FieldKind::kS8:
      return static_cast<std::int8_t>(raw);
    case FieldKind::kS16:
      return static_cast<std::int16_t>(raw);
    case FieldKind::kS32:
      return static_cast<std::int32_t>(raw);
    default:
      return raw;
  }
}

void WriteNumber(std::span<std::uint8_t> bytes, const FieldSpec& field, std::int64_t value,
                 int element) {
  RequireNumber(field);
  const std::size_t offset = CheckedOffset(bytes.size(), field, element);
  // The unsigned form keeps the two's complement bits, so -1 in a two-byte field is stored as FF
  // FF.
  const auto raw = static_cast<std::uint64_t>(value);
  for (std::size_t i = 0; i < ElementSize(field); ++i) {
    bytes[offset + i] = static_cast<std::uint8_t>(raw >> (8 * i));
  }
}

std::string ReadText(std::span<const std::uint8_t> bytes, const FieldSpec& field, int element) {
  RequireText(field);
  const std::size_t offset = CheckedOffset(bytes.size(), field, element);
  // The clamp keeps a stray length byte from pulling in the next field: 200 in a 20-character
  // field yields 20 characters.
  const std::size_t length = std::min<std::size_t>(bytes[offset], field.capacity);
  const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(offset + 1);
  return std::string(first, first + static_cast<std::ptrdiff_t>(length));
}

void WriteText(std::span<std::uint8_t> bytes, const FieldSpec& field, std::string_view text,
               int element) {
  RequireText(field);
  const std::size_t offset = CheckedOffset(bytes.size(), field, element);
  // The capacity is an 8-bit number, so the cut length always fits the length byte.
  const std::string_view kept = text.substr(0, field.capacity);
  bytes[offset] = static_cast<std::uint8_t>(kept.size());
  std::copy(kept.begin(), kept.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset + 1));
}

const FieldSpec* FindField(std::span<const FieldSpec> layout, std::string_view name) {
  const auto found = std::find_if(layout.begin(), layout.end(),
                                  [name](const FieldSpec& field) { return field.name == name; });
  // The result points into the caller's layout and is valid only as long as that array.
  return found == layout.end() ? nullptr : &*found;
}

}  // namespace gamedata
