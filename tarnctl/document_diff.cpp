/*
 * Compares two exported documents and writes one line for each record or map level that differs.
 * DiffDocuments first turns the records of each kind into a map by record number, so that the
 * order of records in the JSON has no effect, and walks the union of both sides' numbers. A record
 * on one side alone is told as added or removed; one on both sides goes through FieldDifferences,
 * which yields the parts of its line. The maps follow, level by level, with CellsDiffering
 * counting codes. Nothing is kept between calls, and the first document counts as the old state.
 */
#include "tarnctl/document_diff.h"

#include <map>
#include <set>
#include <sstream>

namespace tarnctl {

namespace {

// A value as the change history writes it: an empty text is "(empty)".
std::string HistoryValue(const Json& value) {
  if (value.is_string() && value.get<std::string>().empty()) return "(empty)";
  // Null stands for a field the record does not hold, so a field found on the right alone reads
  // "(none) → 5".
  return value.is_null() ? "(none)" : ValueText(value);
}

// "crystals 26300 → 124600" for each field that differs, an element of several by its
// number ("vaccines 2 0 → 5"); bytes no field names as a count, as the change history
// tells a save.
std::vector<std::string> FieldDifferences(const RecordKind& kind, const Json& left, const Json& right) {
  std::vector<std::string> parts;
  for (const NamedField& field : kind.fields) {
    if (!field.Stored()) continue;
    const Json l = left.value(field.name, Json()), r = right.value(field.name, Json());
    if (l == r) continue;
    // Arrays of equal length are told by element, counted from 1: [0, 2, 5] against [0, 3, 5]
    // gives "2 2 → 3" after the field's name. Arrays of unequal length are told whole below.
    if (l.is_array() && r.is_array() && l.size() == r.size()) {
      for (std::size_t k = 0; k < l.size(); ++k) {
        if (l[k] != r[k]) {
          parts.push_back(field.name + " " + std::to_string(k + 1) + " " + HistoryValue(l[k]) + " \u2192 " +
                          HistoryValue(r[k]));
        }
      }
      continue;
    }
    parts.push_back(field.name + " " + HistoryValue(l) + " \u2192 " + HistoryValue(r));
  }
  std::size_t other = 0;
  for (const char* key : {"_hex", "_control_hex"}) {
    const Json lj = left.value(key, Json()), rj = right.value(key, Json());
    const std::string l = lj.is_string() ? lj.get<std::string>() : "", r = rj.is_string() ? rj.get<std::string>() : "";
    // Two hex digits make one byte, and an odd digit at the end is passed over. Bytes that only
    // the longer text has count as differing: "00ff" against "01ff02" gives 2, one for the changed
    // first byte and one for the added third.
    for (std::size_t k = 0; k + 1 < std::max(l.size(), r.size()); k += 2) {
      const std::string lb = k + 1 < l.size() ? l.substr(k, 2) : "", rb = k + 1 < r.size() ? r.substr(k, 2) : "";
      // A pair ".." on either side is a place without a value of its own here, so it must not
      // count as a difference.
      if (lb != rb && lb != ".." && rb != "..") ++other;
    }
  }
  if (other > 0) parts.push_back(std::to_string(other) + (other == 1 ? " other byte" : " other bytes"));
  return parts;
}

// The cells of one level that differ between two documents' rows.
std::size_t CellsDiffering(const Json& left, const Json& right) {
  std::size_t cells = 0;
  // A row that is past the end or is no text reads as an empty one, so each code of the other
  // side's row counts as a differing cell.
  const auto rowText = [](const Json& rows, std::size_t y) {
    return y < rows.size() && rows[y].is_string() ? rows[y].get<std::string>() : std::string();
  };
  for (std::size_t y = 0; y < std::max(left.size(), right.size()); ++y) {
    std::istringstream lrow(rowText(left, y)), rrow(rowText(right, y));
    std::string lc, rc;
    for (;;) {
      // Both rows must be read on every turn to stay in step, hence two separate reads rather than
      // one condition. A row that has run out leaves its last code in the string, which is why the
      // flags are tested before the codes: "AA BB" against "AA CC DD" gives 2.
      const bool moreLeft = static_cast<bool>(lrow >> lc), moreRight = static_cast<bool>(rrow >> rc);
      if (!moreLeft && !moreRight) break;
      if (!moreLeft || !moreRight || lc != rc) ++cells;
    }
  }
  return cells;
}

// The records, by number, of one kind in a document.
std::map<std::int64_t, Json> RecordsByNumber(const RecordKind& kind, const Json& document) {
  Json records = document.value(std::string(kind.name), Json::array());
  // The settings are a single object without a number; wrapped in an array, as record 0, they pass
  // through the same loop as the other kinds.
  if (kind.name == "settings") records = records.is_object() ? Json::array({records}) : Json::array();
  std::map<std::int64_t, Json> byNumber;
  if (!records.is_array()) return byNumber;
  for (const Json& record : records) {
    if (!record.is_object()) continue;
    const Json number = kind.name == "settings" ? Json(0) : record.value("record", Json());
    // A record without a whole number cannot be paired and is left out. When a number occurs
    // twice, the later record replaces the earlier.
    if (number.is_number_integer()) byNumber[number.get<std::int64_t>()] = record;
  }
  return byNumber;
}

// The record as the change history names it: "USERFILE.TN record 7 (MOTHBALL)".
std::string RecordPlace(const RecordKind& kind, std::int64_t number, const Json& record) {
  std::string where = std::string(kind.file) + " record " + std::to_string(number);
  if (kind.identity.name.empty()) return where;
  for (const NamedField& field : kind.fields) {
    // The identity is a place in the record, not one of the named fields, so the field starting at
    // the same offset supplies the name. A partial document may lack that field, and the place
    // then stays without a name.
    if (field.Stored() && field.stretches.front().spec.offset == kind.identity.offset && record.contains(field.name)) {
      return where + " (" + HistoryValue(record[field.name]) + ")";
    }
  }
  return where;
}

}  // namespace

std::string DiffDocuments(const Json& a, const Json& b) {
  std::string out;
  for (const RecordKind& kind : RecordKinds()) {
    std::map<std::int64_t, Json> left = RecordsByNumber(kind, a), right = RecordsByNumber(kind, b);
    std::set<std::int64_t> numbers;
    for (const auto& entry : left) numbers.insert(entry.first);
    for (const auto& entry : right) numbers.insert(entry.first);
    for (const std::int64_t number : numbers) {
      // Membership has to be settled before the maps are indexed, because [] on a std::map inserts
      // an empty record for a missing number.
      const bool inLeft = left.contains(number), inRight = right.contains(number);
      // The right side's record gives the name when there is one, so a renamed record appears
      // under its new name.
      const std::string where = RecordPlace(kind, number, inRight ? right[number] : left[number]);
      if (!inLeft || !inRight) {
        out += where + ": " + (inLeft ? "removed" : "added") + "\n";
        continue;
      }
      std::string text;
      for (const std::string& part : FieldDifferences(kind, left[number], right[number])) {
        text += (text.empty() ? "" : ", ") + part;
      }
      if (!text.empty()) out += where + ": " + text + "\n";
    }
  }
  const Json leftMaps = a.value("maps", Json::object()), rightMaps = b.value("maps", Json::object());
  // A sorted set of the names from both sides lists each map once and keeps the order of the lines
  // stable.
  std::set<std::string> mapNames;
  for (const Json* maps : {&leftMaps, &rightMaps}) {
    if (!maps->is_object()) continue;
    for (const auto& [name, map] : maps->items()) mapNames.insert(name);
  }
  for (const std::string& name : mapNames) {
    const bool inLeft = leftMaps.is_object() && leftMaps.contains(name),
               inRight = rightMaps.is_object() && rightMaps.contains(name);
    if (!inLeft || !inRight) {
      out += name + ": " + (inLeft ? "removed" : "added") + "\n";
      continue;
    }
    const Json l = leftMaps[name].is_object() ? leftMaps[name].value("levels", Json::array()) : Json::array();
    const Json r = rightMaps[name].is_object() ? rightMaps[name].value("levels", Json::array()) : Json::array();
    // Levels are paired by position, so a level put in at the front shows as changes in those
    // after it and the last one as added.
    for (std::size_t level = 0; level < std::max(l.size(), r.size()); ++level) {
      const std::string where = name + " level " + std::to_string(level + 1) + ": ";
      if (level >= l.size() || level >= r.size()) {
        out += where + (level < l.size() ? "removed" : "added") + "\n";
        continue;
      }
      const std::size_t cells = CellsDiffering(l[level], r[level]);
      if (cells > 0) out += where + std::to_string(cells) + (cells == 1 ? " cell" : " cells") + "\n";
    }
  }
  return out;
}

}  // namespace tarnctl
