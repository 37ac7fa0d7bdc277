/*
 * Turns the bytes of a record into the forms a document holds, and takes text back in. ReadValue
 * decodes a named field through its stretches, and the shape it yields, bare or array, is the one
 * ParseValueText follows for typed text. UnnamedHex and ApplyHex form a pair: the first prints the
 * record with dots over the bytes that named values own, the second lays such hex back and leaves
 * the dotted bytes alone.
 */
#include "tarnctl/field_values.h"

#include <algorithm>

#include "console/cp437_text.h"
#include "console/glyphs.h"

namespace tarnctl {

namespace {

bool IsText(const gamedata::FieldSpec& spec) { return spec.kind == gamedata::FieldKind::kText; }

// `element` counts from 1, as Elements hands it out; 0 never reaches this function.
Json ElementValue(const Stretch& stretch, const RecordBytes& bytes, int element) {
  const std::span<const std::uint8_t> record = bytes.Of(stretch.target);
  if (IsText(stretch.spec)) return console::Cp437ToUtf8(gamedata::ReadText(record, stretch.spec, element));
  return gamedata::ReadNumber(record, stretch.spec, element);
}

// The elements a stretch stands for.
std::pair<int, int> Elements(const Stretch& stretch) {
  // Element 0 stands for the whole array: with a count of 4 it gives 1 to 4, while element 3 gives
  // 3 to 3.
  return stretch.element == 0 ? std::pair{1, static_cast<int>(stretch.spec.count)}
                              : std::pair{stretch.element, stretch.element};
}

// Writes ".." over the hex of each byte the stretch's value owns.
void MarkOwned(const Stretch& stretch, std::span<const std::uint8_t> record, std::string& hex) {
  const auto [first, last] = Elements(stretch);
  for (int element = first; element <= last; ++element) {
    const std::size_t at = gamedata::ElementOffset(stretch.spec, element);
    std::size_t size = gamedata::ElementSize(stretch.spec);
    if (IsText(stretch.spec)) {
      // The length byte and the characters it counts; the bytes behind stay as hex, and
      // a length past the capacity keeps the whole field as hex, as it stands.
      const std::size_t length = record[at];
      // Skipping the element leaves its digits in place, so ApplyHex can restore the odd length
      // byte and what follows it exactly.
      if (length > stretch.spec.capacity) continue;
      size = 1 + length;
    }
    // Clamped to the record, since the hex has no digits past its end. Byte 5 sits at characters
    // 10 and 11.
    const std::size_t end = std::min(at + size, record.size());
    if (at < end)
      std::fill(hex.begin() + static_cast<std::ptrdiff_t>(2 * at), hex.begin() + static_cast<std::ptrdiff_t>(2 * end),
                '.');
  }
}

constexpr char kHexDigits[] = "0123456789abcdef";

}  // namespace

Json ReadValue(const NamedField& field, const RecordBytes& bytes) {
  if (!field.Stored()) return nullptr;
  Json values = Json::array();
  for (const Stretch& stretch : field.stretches) {
    const auto [first, last] = Elements(stretch);
    for (int element = first; element <= last; ++element) values.push_back(ElementValue(stretch, bytes, element));
  }
  // The shape depends on the field's description, not on how many values were read: an element of
  // 0 gives an array even when the count is 1.
  const bool several = field.stretches.size() > 1 || field.stretches.front().element == 0;
  return several ? values : values.front();
}

std::string ValueText(const Json& value) {
  // Taken directly, because dump() would put quotes around a string and escape it.
  if (value.is_string()) return value.get<std::string>();
  if (!value.is_array()) return value.dump();
  std::string text;
  for (const Json& element : value) {
    if (!text.empty()) text += ",";
    text += ValueText(element);
  }
  return text;
}

// The current value is read for its shape alone. The number of parts and their range are not
// checked here.
Json ParseValueText(const NamedField& field, const RecordBytes& bytes, const std::string& text) {
  const Json now = ReadValue(field, bytes);
  const auto scalar = [](std::string_view part) -> Json {
    // A whole number as JSON reads it (also one past the 64-bit range); anything else
    // stays text, which the check refuses as no whole number.
    const Json number = Json::parse(part, nullptr, false);
    // "12" becomes a number; "1.5" parses too, but is no integer and so stays text.
    if (!number.is_discarded() && number.is_number_integer()) return number;
    return std::string(part);
  };
  // A text field takes the whole input, so commas survive and "12" is not turned into a number.
  if (now.is_string()) return text;
  if (!now.is_array()) return scalar(text);
  Json values = Json::array();
  std::size_t at = 0;
  for (;;) {
    const std::size_t comma = text.find(',', at);
    const std::string part = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    // The first element's type decides for every part. "3,,1" gives three parts, the middle one an
    // empty text.
    values.push_back(now.empty() || !now.front().is_string() ? scalar(part) : Json(part));
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  return values;
}

std::string UnnamedHex(const RecordKind& kind, const RecordBytes& bytes, wardesk::EntryTarget target) {
  const std::span<const std::uint8_t> record = bytes.Of(target);
  std::string hex(record.size() * 2, '0');
  for (std::size_t k = 0; k < record.size(); ++k) {
    hex[2 * k] = kHexDigits[record[k] >> 4];
    hex[2 * k + 1] = kHexDigits[record[k] & 15];
  }
  // Marking has to follow the digits, which would otherwise overwrite the dots. Offsets count
  // within one target, so stretches of the other target are passed over.
  for (const NamedField& field : kind.fields) {
    for (const Stretch& stretch : field.stretches) {
      if (stretch.target == target) MarkOwned(stretch, record, hex);
    }
  }
  return hex;
}

std::string ApplyHex(const std::string& hex, std::span<std::uint8_t> bytes) {
  if (hex.size() != bytes.size() * 2) {
    return "holds " + std::to_string(hex.size() / 2) + " bytes, the record " + std::to_string(bytes.size());
  }
  const auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  // Decoded into a copy, so that a bad digit late in the hex leaves `bytes` untouched.
  std::vector<std::uint8_t> laid(bytes.begin(), bytes.end());
  for (std::size_t k = 0; k < bytes.size(); ++k) {
    const char high = hex[2 * k], low = hex[2 * k + 1];
    // Both characters must be dots; a single one fails as a digit below.
    if (high == '.' && low == '.') continue;
    const int h = digit(high), l = digit(low);
    if (h < 0 || l < 0) return "byte " + std::to_string(k) + " is not two hex digits";
    laid[k] = static_cast<std::uint8_t>(h * 16 + l);
  }
  std::copy(laid.begin(), laid.end(), bytes.begin());
  return {};
}

}  // namespace tarnctl
