#pragma once
// The field mechanism behind every record of the game's data files. A record is its raw
// bytes; a field is a descriptor (name, offset, kind) through which those bytes are read
// and written: numbers little-endian, texts as a length byte followed by the characters.
// Bytes that no field names are never copied out, so they stay exactly as read.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace gamedata {

enum class FieldKind : std::uint8_t { kU8, kS8, kU16, kS16, kU32, kS32, kText };

// One field of a record, or a run of `count` like elements `stride` bytes apart (item
// slots, text lines). Elements are numbered from 1, as the screens number them.
struct FieldSpec {
  std::string_view name;
  std::uint16_t offset = 0;
  FieldKind kind = FieldKind::kU8;
  std::uint8_t capacity = 0;  // texts only: the most characters the text holds
  std::uint8_t count = 1;
  std::uint8_t stride = 0;  // 0: the elements follow one another
};

// Bytes of one element: 1, 2 or 4 for numbers, capacity + 1 for a text.
constexpr std::size_t ElementSize(const FieldSpec& field) {
  switch (field.kind) {
    case FieldKind::kU8:
    case FieldKind::kS8:
      return 1;
    case FieldKind::kU16:
    case FieldKind::kS16:
      return 2;
    case FieldKind::kU32:
    case FieldKind::kS32:
      return 4;
    case FieldKind::kText:
      return field.capacity + 1u;
  }
  return 0;
}

constexpr std::size_t ElementStride(const FieldSpec& field) {
  return field.stride != 0 ? field.stride : ElementSize(field);
}

// Offset of element `element` (1..count) in the record.
constexpr std::size_t ElementOffset(const FieldSpec& field, int element) {
  return field.offset + static_cast<std::size_t>(element - 1) * ElementStride(field);
}

// One past the last byte of the field's last element.
constexpr std::size_t FieldEnd(const FieldSpec& field) {
  return ElementOffset(field, field.count) + ElementSize(field);
}

// The codec on the bytes of any record. An element outside 1..count, or a field that
// does not lie inside `bytes`, is a programming error: std::out_of_range, nothing touched.
// Numbers are stored by their low bits, as the game's 8-, 16- and 32-bit variables keep
// them. A text is read with its length byte clamped to the capacity; writing cuts the
// text to the capacity, stores the length and the characters, and leaves the bytes
// behind the new length as they were.
std::int64_t ReadNumber(std::span<const std::uint8_t> bytes, const FieldSpec& field,
                        int element = 1);
void WriteNumber(std::span<std::uint8_t> bytes, const FieldSpec& field, std::int64_t value,
                 int element = 1);
std::string ReadText(std::span<const std::uint8_t> bytes, const FieldSpec& field,
                     int element = 1);
void WriteText(std::span<std::uint8_t> bytes, const FieldSpec& field, std::string_view text,
               int element = 1);

// The field of `layout` called `name`, or nullptr: lets an editor address a field by name.
const FieldSpec* FindField(std::span<const FieldSpec> layout, std::string_view name);

template <typename T>
constexpr FieldKind KindOf() {
  static_assert(std::is_integral_v<T> && sizeof(T) <= 4, "fields hold 8-, 16- or 32-bit numbers");
  if constexpr (sizeof(T) == 1) return std::is_signed_v<T> ? FieldKind::kS8 : FieldKind::kU8;
  if constexpr (sizeof(T) == 2) return std::is_signed_v<T> ? FieldKind::kS16 : FieldKind::kU16;
  return std::is_signed_v<T> ? FieldKind::kS32 : FieldKind::kU32;
}

// A number field of record type `Record` holding values of type T. The record type in
// the descriptor keeps the fields of one record from being used on another.
template <typename Record, typename T>
struct NumberField {
  FieldSpec spec;
  constexpr NumberField(std::string_view name, std::uint16_t offset, std::uint8_t count = 1,
                        std::uint8_t stride = 0)
      : spec{name, offset, KindOf<T>(), 0, count, stride} {}
};

// A text field (or run of text fields) of record type `Record`.
template <typename Record>
struct TextField {
  FieldSpec spec;
  constexpr TextField(std::string_view name, std::uint16_t offset, std::uint8_t capacity,
                      std::uint8_t count = 1)
      : spec{name, offset, FieldKind::kText, capacity, count, 0} {}
};

template <typename Record, typename T>
T Get(const Record& record, const NumberField<Record, T>& field, int element = 1) {
  return static_cast<T>(ReadNumber(record.bytes, field.spec, element));
}

template <typename Record, typename T>
void Set(Record& record, const NumberField<Record, T>& field, std::type_identity_t<T> value,
         int element = 1) {
  WriteNumber(record.bytes, field.spec, value, element);
}

template <typename Record>
std::string Get(const Record& record, const TextField<Record>& field, int element = 1) {
  return ReadText(record.bytes, field.spec, element);
}

template <typename Record>
void Set(Record& record, const TextField<Record>& field, std::string_view text, int element = 1) {
  WriteText(record.bytes, field.spec, text, element);
}

}  // namespace gamedata
