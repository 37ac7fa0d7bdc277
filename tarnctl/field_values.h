#pragma once
// A named field's value as a document holds it, and the bytes that values own (the rest
// of a record is kept as hex). Texts are UTF-8 in the document, CP437 in the record.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tarnctl/record_kinds.h"

namespace tarnctl {

using Json = nlohmann::ordered_json;

// A number, a text, or an array of them when the field has several elements or stretches.
Json ReadValue(const NamedField& field, const RecordBytes& bytes);

// The value as one line of text ("3,4,1" for an array).
std::string ValueText(const Json& value);

// A value written on the command line, in the shape the field's value has.
Json ParseValueText(const NamedField& field, const RecordBytes& bytes, const std::string& text);

// The record's bytes as hex, two digits a byte, with ".." for each byte a named value
// owns; for the settings, the control record's too.
std::string UnnamedHex(const RecordKind& kind, const RecordBytes& bytes, wardesk::EntryTarget target);
// Lays the hex's bytes over `bytes`, leaving the ".." ones; an error text when the hex
// is malformed or of the wrong length.
std::string ApplyHex(const std::string& hex, std::span<std::uint8_t> bytes);

}  // namespace tarnctl
