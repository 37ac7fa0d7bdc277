#include "tarnctl/document.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <functional>
#include <sstream>

#include "common/name_tables.h"
#include "console/glyphs.h"
#include "fileio/file_ops.h"
#include "gamedata/player_record.h"
#include "maps/map_level.h"

namespace tarnctl {

namespace {

constexpr std::string_view kFormat = "tarnctl 1";
constexpr const char* kHexKey = "_hex";
constexpr const char* kControlHexKey = "_control_hex";

std::string Hex(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const std::uint8_t byte : bytes) {
    hex.push_back(kDigits[byte >> 4]);
    hex.push_back(kDigits[byte & 15]);
  }
  return hex;
}

int LastRecord(const RecordKind& kind, GameFiles& files) { return std::min(kind.last, files.RecordCount(kind) - 1); }

std::vector<std::string> MapNames(GameFiles& files) { return files.MapNames(); }

// One row of a level as its terrain codes, "1 1 13 ...".
std::string RowCodes(const std::vector<std::uint8_t>& bytes, std::size_t row) {
  std::string codes;
  for (int x = 0; x < maps::kMapColumns; ++x) {
    if (x > 0) codes += ' ';
    codes += std::to_string(bytes[row + static_cast<std::size_t>(x)]);
  }
  return codes;
}

// ---- The export written straight from the bytes ----

// RowCodes appended to `out`: the codes' digits come from a table made once, and the
// row is put together in a buffer before it is appended (a full world has 375,000 cells).
void AppendRowCodes(std::string& out, const std::vector<std::uint8_t>& bytes, std::size_t row) {
  struct Digits {
    std::array<char, 3> text{};
    std::uint8_t length = 0;
  };
  static const std::array<Digits, 256> kCodes = [] {
    std::array<Digits, 256> codes{};
    for (std::size_t code = 0; code < codes.size(); ++code) {
      const std::string text = std::to_string(code);
      std::copy(text.begin(), text.end(), codes[code].text.begin());
      codes[code].length = static_cast<std::uint8_t>(text.size());
    }
    return codes;
  }();
  std::array<char, maps::kMapColumns * 4> line{};
  std::size_t used = 0;
  for (int x = 0; x < maps::kMapColumns; ++x) {
    if (x > 0) line[used++] = ' ';
    const Digits& digits = kCodes[bytes[row + static_cast<std::size_t>(x)]];
    for (std::uint8_t k = 0; k < digits.length; ++k) line[used++] = digits.text[k];
  }
  out.append(line.data(), used);
}

// A JSON string of UTF-8 text.
void AppendString(std::string& out, std::string_view text) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out += '"';
  const bool plain = std::none_of(text.begin(), text.end(),
                                  [](char c) { return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20; });
  if (plain) {
    out.append(text);
    out += '"';
    return;
  }
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      out += "\\u00";
      out += kDigits[byte >> 4];
      out += kDigits[byte & 15];
    } else {
      out += c;
    }
  }
  out += '"';
}

void AppendKey(std::string& out, std::string_view key) {
  AppendString(out, key);
  out += ':';
}

// A text field's characters as a JSON string, as ReadText and Cp437ToUtf8 give them: the
// glyphs of CP437 are never control characters, so only '"' and '\\' are escaped.
void AppendText(std::string& out, std::span<const std::uint8_t> record, const gamedata::FieldSpec& field, int element) {
  const std::size_t at = gamedata::ElementOffset(field, element);
  const std::size_t length = std::min<std::size_t>(record[at], field.capacity);
  out += '"';
  for (std::size_t k = 1; k <= length; ++k) {
    const std::uint8_t byte = record[at + k];
    if (byte == '"' || byte == '\\') {
      out += '\\';
      out += static_cast<char>(byte);
    } else {
      console::AppendGlyph(out, byte);
    }
  }
  out += '"';
}

// A field's value as ReadValue gives it.
void AppendValue(std::string& out, const NamedField& field, const RecordBytes& bytes) {
  const bool several = field.stretches.size() > 1 || field.stretches.front().element == 0;
  if (several) out += '[';
  bool first = true;
  for (const Stretch& stretch : field.stretches) {
    const std::span<const std::uint8_t> record = bytes.Of(stretch.target);
    const int from = stretch.element == 0 ? 1 : stretch.element;
    const int to = stretch.element == 0 ? stretch.spec.count : stretch.element;
    for (int element = from; element <= to; ++element) {
      if (!first) out += ',';
      first = false;
      if (stretch.spec.kind == gamedata::FieldKind::kText) {
        AppendText(out, record, stretch.spec, element);
      } else {
        char digits[24];
        out.append(
            digits,
            std::to_chars(digits, digits + sizeof digits, gamedata::ReadNumber(record, stretch.spec, element)).ptr);
      }
    }
  }
  if (several) out += ']';
}

void AppendRecord(std::string& out, const RecordKind& kind, int number, const RecordBytes& bytes) {
  out += "{\"record\":" + std::to_string(number);
  for (const NamedField& field : kind.fields) {
    if (!field.Stored()) continue;
    out += ',';
    AppendKey(out, field.name);
    AppendValue(out, field, bytes);
  }
  out += ',';
  AppendKey(out, kHexKey);
  AppendString(out, UnnamedHex(kind, bytes, wardesk::EntryTarget::kRecord));
  if (!kind.controlFile.empty()) {
    out += ',';
    AppendKey(out, kControlHexKey);
    AppendString(out, UnnamedHex(kind, bytes, wardesk::EntryTarget::kControl));
  }
  out += '}';
}

Json MapDocument(const std::vector<std::uint8_t>& bytes) {
  Json levels = Json::array();
  for (std::size_t at = 0; at + maps::kLevelBytes <= bytes.size(); at += maps::kLevelBytes) {
    Json rows = Json::array();
    for (int y = 0; y < maps::kMapRows; ++y) {
      const std::size_t row = at + static_cast<std::size_t>(y) * maps::kMapColumns;
      rows.push_back(RowCodes(bytes, row));
    }
    levels.push_back(rows);
  }
  Json map = {{"levels", levels}};
  const std::size_t whole = bytes.size() / maps::kLevelBytes * maps::kLevelBytes;
  if (whole != bytes.size()) map["_tail_hex"] = Hex(std::span(bytes).subspan(whole));
  return map;
}

// A map's levels from the document into `bytes`; errors by path.
void ImportMap(const std::string& path, const Json& map, std::vector<std::uint8_t>& bytes,
               std::vector<std::string>& errors) {
  if (!map.is_object() || !map.contains("levels") || !map["levels"].is_array()) {
    errors.push_back(path + ": a map is an object with its \"levels\"");
    return;
  }
  const Json& levels = map["levels"];
  for (std::size_t level = 0; level < levels.size(); ++level) {
    const std::string levelPath = path + ".levels[" + std::to_string(level) + "]";
    const std::size_t at = level * maps::kLevelBytes;
    if (at + maps::kLevelBytes > bytes.size()) {
      errors.push_back(levelPath + ": the map file has no such level");
      continue;
    }
    if (!levels[level].is_array() || levels[level].size() != maps::kMapRows) {
      errors.push_back(levelPath + ": a level is 30 rows");
      continue;
    }
    for (std::size_t y = 0; y < maps::kMapRows; ++y) {
      const Json& row = levels[level][y];
      std::vector<int> codes;
      if (row.is_string()) {
        std::istringstream in(row.get<std::string>());
        for (int code = 0; in >> code;) codes.push_back(code);
        if (!in.eof()) codes.clear();
      }
      bool good = codes.size() == maps::kMapColumns;
      for (const int code : codes) good = good && code >= 0 && code <= 255;
      if (!good) {
        errors.push_back(levelPath + "[" + std::to_string(y) + "]: a row is 25 terrain codes 0..255");
        continue;
      }
      for (std::size_t x = 0; x < maps::kMapColumns; ++x)
        bytes[at + y * maps::kMapColumns + x] = static_cast<std::uint8_t>(codes[x]);
    }
  }
}

}  // namespace

Json RecordDocument(const RecordKind& kind, int number, const RecordBytes& bytes) {
  Json record = {{"record", number}};
  for (const NamedField& field : kind.fields) {
    if (field.Stored()) record[field.name] = ReadValue(field, bytes);
  }
  record[kHexKey] = UnnamedHex(kind, bytes, wardesk::EntryTarget::kRecord);
  if (!kind.controlFile.empty()) record[kControlHexKey] = UnnamedHex(kind, bytes, wardesk::EntryTarget::kControl);
  return record;
}

Json KindDocument(const RecordKind& kind, GameFiles& files) {
  Json records = Json::array();
  if (!files.Present(kind.file)) return records;
  for (int n = kind.first; n <= LastRecord(kind, files); ++n) {
    const RecordBytes bytes = files.Read(kind, n);
    if (kind.InUse(bytes)) records.push_back(RecordDocument(kind, n, bytes));
  }
  return records;
}

Json MapsDocument(GameFiles& files) {
  Json document = Json::object();
  for (const std::string& name : MapNames(files)) document[name] = MapDocument(files.Bytes(name));
  return document;
}

// The tournament program's state: shown, never imported.
Json ExportGameTournament(GameFiles& files) {
  Json tournament = {{"read_only", true}};
  const std::vector<std::uint8_t>& players = files.Bytes(common::kUserFileName);
  if (players.size() >= gamedata::kPlayerRecordSize) {
    tournament["tournament_flag"] = gamedata::ReadNumber(std::span(players).first(gamedata::kPlayerRecordSize),
                                                         gamedata::UserControlRecord::kTournamentFlag.spec);
  }
  if (files.Present("ZUVERIR.DAT")) tournament["settings_hex"] = Hex(files.Bytes("ZUVERIR.DAT"));
  return tournament;
}

Json ExportGame(GameFiles& files) {
  Json document = {{"format", kFormat}};
  for (const RecordKind& kind : RecordKinds()) {
    if (kind.name == "settings") {
      if (files.Present(kind.file) && files.RecordCount(kind) > 0)
        document["settings"] = RecordDocument(kind, 0, files.Read(kind, 0));
      continue;
    }
    // Every record, also the free ones, so that nothing is lost.
    Json records = Json::array();
    if (files.Present(kind.file)) {
      for (int n = kind.first; n <= LastRecord(kind, files); ++n)
        records.push_back(RecordDocument(kind, n, files.Read(kind, n)));
    }
    document[std::string(kind.name)] = records;
  }
  document["maps"] = MapsDocument(files);
  document["tournament"] = ExportGameTournament(files);
  return document;
}

void WriteExport(GameFiles& files, const std::function<void(std::string_view)>& write) {
  // Handed on in pieces, so that the megabytes of the whole never stand in memory at once.
  constexpr std::size_t kPiece = 64 * 1024;
  std::string out;
  out.reserve(2 * kPiece);
  const auto handOn = [&](bool last) {
    if (!last && out.size() < kPiece) return;
    write(out);
    out.clear();
  };
  out += "{\"format\":";
  AppendString(out, kFormat);
  for (const RecordKind& kind : RecordKinds()) {
    if (kind.name == "settings") {
      if (files.Present(kind.file) && files.RecordCount(kind) > 0) {
        out += ",\n\"settings\":";
        AppendRecord(out, kind, 0, files.Read(kind, 0));
      }
      continue;
    }
    out += ",\n";
    AppendKey(out, kind.name);
    out += '[';
    if (files.Present(kind.file)) {
      for (int n = kind.first; n <= LastRecord(kind, files); ++n) {
        if (n > kind.first) out += ',';
        out += '\n';
        AppendRecord(out, kind, n, files.Read(kind, n));
        handOn(false);
      }
    }
    out += ']';
  }
  out += ",\n\"maps\":{";
  bool firstMap = true;
  for (const std::string& name : MapNames(files)) {
    const std::vector<std::uint8_t>& bytes = files.Bytes(name);
    out += firstMap ? "\n" : ",\n";
    firstMap = false;
    AppendKey(out, name);
    out += "{\"levels\":[";
    for (std::size_t at = 0; at + maps::kLevelBytes <= bytes.size(); at += maps::kLevelBytes) {
      out += at == 0 ? "[" : ",[";
      for (int y = 0; y < maps::kMapRows; ++y) {
        out += y > 0 ? ",\"" : "\"";
        AppendRowCodes(out, bytes, at + static_cast<std::size_t>(y) * maps::kMapColumns);
        out += '"';
      }
      out += ']';
      handOn(false);
    }
    out += ']';
    const std::size_t whole = bytes.size() / maps::kLevelBytes * maps::kLevelBytes;
    if (whole != bytes.size()) {
      out += ",\"_tail_hex\":";
      AppendString(out, Hex(std::span(bytes).subspan(whole)));
    }
    out += '}';
  }
  out += "},\n\"tournament\":";
  out += Json(ExportGameTournament(files)).dump();
  out += "}\n";
  handOn(true);
}

std::string ExportText(GameFiles& files) {
  std::string text;
  WriteExport(files, [&text](std::string_view piece) { text += piece; });
  return text;
}

ImportResult ImportDocument(GameFiles& files, const Json& document) {
  ImportResult result;
  if (!document.is_object()) {
    result.errors.push_back("$: a document is an object of record kinds");
    return result;
  }
  std::vector<std::string> lines;
  for (const auto& [key, value] : document.items()) {
    if (key == "format") continue;
    if (key == "tournament") {
      if (value != ExportGameTournament(files)) result.errors.push_back("tournament: is read-only");
      continue;
    }
    if (key == "maps") {
      if (!value.is_object()) {
        result.errors.push_back("maps: an object of map files");
        continue;
      }
      for (const auto& [name, map] : value.items()) {
        if (!files.Present(name)) {
          result.errors.push_back("maps." + name + ": there is no such map");
          continue;
        }
        std::vector<std::uint8_t> bytes = files.Bytes(name);
        ImportMap("maps." + name, map, bytes, result.errors);
        if (bytes != files.Bytes(name)) {
          lines.push_back("maps " + name + ": changed");
          files.Bytes(name) = bytes;
          ++result.recordsChanged;
        }
      }
      continue;
    }
    const RecordKind* kind = FindKind(key);
    if (kind == nullptr) {
      result.errors.push_back(key + ": no such kind of record");
      continue;
    }
    const bool single = kind->name == "settings";
    const Json records = single ? Json::array({value}) : value;
    if (!records.is_array()) {
      result.errors.push_back(key + ": a list of records");
      continue;
    }
    for (std::size_t index = 0; index < records.size(); ++index) {
      const Json& record = records[index];
      const std::string path = single ? key : key + "[" + std::to_string(index) + "]";
      if (!record.is_object()) {
        result.errors.push_back(path + ": a record is an object");
        continue;
      }
      int number = 0;
      if (single) {
        if (files.RecordCount(*kind) < 1) {
          result.errors.push_back(path + ": " + std::string(kind->file) + " holds no record");
          continue;
        }
      } else if (!record.contains("record") || !record["record"].is_number_integer() ||
                 record["record"].get<std::int64_t>() < kind->first ||
                 record["record"].get<std::int64_t>() > std::min(kind->last, files.RecordCount(*kind) - 1)) {
        result.errors.push_back(path + ".record: a record number " + std::to_string(kind->first) + ".." +
                                std::to_string(kind->last) + " that the file holds");
        continue;
      } else {
        number = record["record"].get<int>();
      }
      const std::string named = single ? key : key + "[" + std::to_string(number) + "]";
      // The hex goes first; the named fields are then set by their rules where they
      // differ from what the record holds.
      RecordBytes bytes = files.Read(*kind, number);
      bool hexError = false;
      for (const auto& [hexKey, target] : {std::pair{kHexKey, wardesk::EntryTarget::kRecord},
                                           std::pair{kControlHexKey, wardesk::EntryTarget::kControl}}) {
        if (!record.contains(hexKey)) continue;
        const std::string error = record[hexKey].is_string()
                                      ? ApplyHex(record[hexKey].get<std::string>(), bytes.Of(target))
                                      : std::string("is not a text");
        if (!error.empty()) {
          result.errors.push_back(named + "." + hexKey + ": " + error);
          hexError = true;
        }
      }
      if (hexError) continue;
      const RecordBytes before = files.Read(*kind, number);
      files.Write(*kind, number, bytes);
      std::vector<std::pair<std::string, Json>> values;
      for (const auto& [field, fieldValue] : record.items()) {
        if (field != "record" && field != kHexKey && field != kControlHexKey) values.emplace_back(field, fieldValue);
      }
      EditResult edit = SetFields(*kind, files, number, values);
      for (const std::string& error : edit.errors) result.errors.push_back(named + "." + error);
      if (!edit.errors.empty()) {
        files.Write(*kind, number, before);
        continue;
      }
      for (const FieldChange& change : edit.changes) {
        lines.push_back(std::string(kind->name) + " " + std::to_string(number) + " " + change.field + ": " +
                        ValueText(change.before) + " \u2192 " + ValueText(change.after));
      }
      if (files.Read(*kind, number).record != before.record || files.Read(*kind, number).control != before.control)
        ++result.recordsChanged;
    }
  }
  result.lines = std::move(lines);
  return result;
}

}  // namespace tarnctl
