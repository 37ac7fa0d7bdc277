// The changes of a journaled save, named by the editors' field tables.
#include "history/change_lines.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <span>
#include <string_view>

#include "common/name_tables.h"
#include "console/glyphs.h"
#include "gamedata/bank_account.h"
#include "gamedata/base_record.h"
#include "gamedata/control_record.h"
#include "gamedata/monster_record.h"
#include "gamedata/news_log.h"
#include "gamedata/player_record.h"
#include "gamedata/prison_record.h"
#include "gamedata/record_layout.h"
#include "gamedata/ship_record.h"
#include "gamedata/squadron_record.h"
#include "maps/map_level.h"
#include "wardesk/bases/base_fields.h"
#include "wardesk/monsters/monster_fields.h"
#include "wardesk/players/player_fields.h"
#include "wardesk/toolkit/field_table.h"
#include "wardesk/wasteland/wasteland_fields.h"

namespace history {

namespace {

using fileio::journal::Region;
using Bytes = std::vector<std::uint8_t>;

// A field of a record as the history names it: the editor's row name where a row writes
// it, else the field's name in the record's layout.
struct NamedField {
  std::string name;
  gamedata::FieldSpec field;
  int element = 0;  // 0: every element
};

enum class Kind { kRecords, kNews, kMap, kLevel, kOther };

struct FileKind {
  Kind kind = Kind::kOther;
  std::size_t recordSize = 0;
  const std::vector<NamedField>* fields = nullptr;
  const gamedata::FieldSpec* label = nullptr;  // the text that names a record, if any
};

template <typename Session>
void AddRows(std::vector<NamedField>& out, std::span<const wardesk::FieldRow<Session>> table,
             wardesk::EntryTarget target) {
  for (const wardesk::FieldRow<Session>& row : table) {
    for (const wardesk::FieldBytes& bytes : wardesk::BytesOfRow(row)) {
      if (bytes.target == target) out.push_back({std::string(row.name), bytes.field, bytes.element});
    }
  }
}

void AddLayout(std::vector<NamedField>& out, std::span<const gamedata::FieldSpec> layout) {
  for (const gamedata::FieldSpec& field : layout) {
    std::string name(field.name);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    out.push_back({name, field, 0});
  }
}

std::string UpperCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string BaseName(const std::string& name) { return name.substr(name.rfind('/') + 1); }

FileKind KindOf(const std::string& journalName) {
  static const std::vector<NamedField> players = [] {
    std::vector<NamedField> f;
    AddRows(f, wardesk::PlayerFieldTable(), wardesk::EntryTarget::kRecord);
    AddLayout(f, gamedata::kPlayerLayout);
    return f;
  }();
  static const std::vector<NamedField> bases = [] {
    std::vector<NamedField> f;
    AddRows(f, wardesk::BaseFieldTable(), wardesk::EntryTarget::kRecord);
    AddLayout(f, gamedata::kBaseLayout);
    return f;
  }();
  static const std::vector<NamedField> monsters = [] {
    std::vector<NamedField> f;
    AddRows(f, wardesk::MonsterFieldTable(), wardesk::EntryTarget::kRecord);
    AddLayout(f, gamedata::kMonsterLayout);
    return f;
  }();
  static const std::vector<NamedField> ship = [] {
    std::vector<NamedField> f;
    AddRows(f, wardesk::WastelandFieldTable(), wardesk::EntryTarget::kRecord);
    AddLayout(f, gamedata::kShipLayout);
    return f;
  }();
  static const std::vector<NamedField> control = [] {
    std::vector<NamedField> f;
    AddRows(f, wardesk::WastelandFieldTable(), wardesk::EntryTarget::kControl);
    AddLayout(f, gamedata::kControlLayout);
    return f;
  }();
  static const std::vector<NamedField> prison = [] {
    std::vector<NamedField> f;
    AddLayout(f, gamedata::kPrisonLayout);
    return f;
  }();
  static const std::vector<NamedField> squadrons = [] {
    std::vector<NamedField> f;
    AddLayout(f, gamedata::kSquadronLayout);
    return f;
  }();
  static const std::vector<NamedField> bank = [] {
    std::vector<NamedField> f;
    AddLayout(f, gamedata::kBankLayout);
    return f;
  }();

  const std::string name = UpperCase(BaseName(journalName));
  if (name == common::kUserFileName) {
    return {Kind::kRecords, gamedata::kPlayerRecordSize, &players, &gamedata::PlayerRecord::kHandle.spec};
  }
  if (name == common::kBasesFileName) return {Kind::kRecords, gamedata::kBaseRecordSize, &bases, nullptr};
  if (name == common::kMonstersFileName || name == "MERGED.DAT") {
    return {Kind::kRecords, gamedata::kMonsterRecordSize, &monsters, &gamedata::MonsterRecord::kName.spec};
  }
  if (name == common::kShipFileName) return {Kind::kRecords, gamedata::kShipRecordSize, &ship, nullptr};
  if (name == common::kControlFileName) return {Kind::kRecords, gamedata::kControlRecordSize, &control, nullptr};
  if (name == common::kPrisonFileName) return {Kind::kRecords, gamedata::kPrisonRecordSize, &prison, nullptr};
  if (name == common::kSquadronFileName) return {Kind::kRecords, gamedata::kSquadronRecordSize, &squadrons, nullptr};
  if (name == common::kBankFileName) return {Kind::kRecords, gamedata::kBankRecordSize, &bank, nullptr};
  if (name == common::kFrontierFileName) return {Kind::kNews, gamedata::kNewsRecordSize, nullptr, nullptr};
  if (name.ends_with(".MAP")) return {Kind::kMap, maps::kLevelBytes, nullptr, nullptr};
  if (name.size() > 4 && name.compare(name.size() - 4, 3, ".MP") == 0 && name.back() >= '1' && name.back() <= '5') {
    return {Kind::kLevel, maps::kLevelBytes, nullptr, nullptr};
  }
  return {};
}

// One record's bytes as a region has them: `known` says which bytes the region holds.
struct RecordImage {
  Bytes bytes;
  std::vector<bool> known;
  bool any = false;
};

RecordImage ImageOf(const Bytes& from, std::uint64_t regionOffset, std::uint64_t recordStart, std::size_t size) {
  RecordImage image{Bytes(size, 0), std::vector<bool>(size, false), false};
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint64_t at = recordStart + i;
    if (at < regionOffset || at - regionOffset >= from.size()) continue;
    image.bytes[i] = from[static_cast<std::size_t>(at - regionOffset)];
    image.known[i] = true;
    image.any = true;
  }
  return image;
}

bool Known(const RecordImage& image, std::size_t from, std::size_t size) {
  if (from + size > image.known.size()) return false;
  return std::all_of(image.known.begin() + static_cast<std::ptrdiff_t>(from),
                     image.known.begin() + static_cast<std::ptrdiff_t>(from + size), [](bool k) { return k; });
}

std::string ValueText(const Bytes& record, const gamedata::FieldSpec& field, int element) {
  if (field.kind == gamedata::FieldKind::kText) {
    const std::string text = gamedata::ReadText(record, field, element);
    return text.empty() ? "(empty)" : console::Cp437ToUtf8(text);
  }
  return std::to_string(gamedata::ReadNumber(record, field, element));
}

// "crystals 26300 → 124600", one for each field that differs; bytes no field names are
// told as a stretch.
std::vector<std::string> FieldChanges(const std::vector<NamedField>& fields, const RecordImage& before,
                                      const RecordImage& after) {
  std::vector<std::string> lines;
  const std::size_t size = before.bytes.size();
  std::vector<bool> covered(size, false);
  for (const NamedField& named : fields) {
    const int first = named.element == 0 ? 1 : named.element;
    const int last = named.element == 0 ? named.field.count : named.element;
    for (int element = first; element <= last; ++element) {
      const std::size_t at = gamedata::ElementOffset(named.field, element);
      const std::size_t bytes = gamedata::ElementSize(named.field);
      if (at + bytes > size || !Known(before, at, bytes) || !Known(after, at, bytes)) continue;
      const bool seen =
          std::all_of(covered.begin() + static_cast<std::ptrdiff_t>(at),
                      covered.begin() + static_cast<std::ptrdiff_t>(at + bytes), [](bool c) { return c; });
      std::fill(covered.begin() + static_cast<std::ptrdiff_t>(at),
                covered.begin() + static_cast<std::ptrdiff_t>(at + bytes), true);
      if (seen || std::equal(before.bytes.begin() + static_cast<std::ptrdiff_t>(at),
                             before.bytes.begin() + static_cast<std::ptrdiff_t>(at + bytes),
                             after.bytes.begin() + static_cast<std::ptrdiff_t>(at))) {
        continue;
      }
      const std::string label = named.field.count > 1 ? named.name + " " + std::to_string(element) : named.name;
      std::string line = label + " " + ValueText(before.bytes, named.field, element) + " \u2192 " +
                         ValueText(after.bytes, named.field, element);
      // A row that stores one value in two fields (strength and its maximum) says it once.
      if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(std::move(line));
    }
  }
  std::size_t changed = 0;
  for (std::size_t i = 0; i < size; ++i) {
    if (!covered[i] && before.known[i] && after.known[i] && before.bytes[i] != after.bytes[i]) ++changed;
  }
  if (changed > 0) lines.push_back(std::to_string(changed) + (changed == 1 ? " other byte" : " other bytes"));
  return lines;
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
  return text;
}

std::string SizeText(std::uint64_t bytes) { return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes"); }

void RecordChanges(const Region& region, const FileKind& kind, std::vector<ChangeLine>& out) {
  const std::size_t size = kind.recordSize;
  const std::uint64_t span = std::max(region.oldBytes.size(), region.newBytes.size());
  const std::uint64_t firstRecord = region.offset / size;
  const std::uint64_t end = region.offset + span;
  for (std::uint64_t n = firstRecord; n * size < end; ++n) {
    const std::uint64_t start = n * size;
    const RecordImage before = ImageOf(region.oldBytes, region.offset, start, size);
    const RecordImage after = ImageOf(region.newBytes, region.offset, start, size);
    ChangeLine line{region.name, static_cast<std::uint32_t>(n), "record " + std::to_string(n), ""};
    const RecordImage& named = after.any ? after : before;
    if (kind.label != nullptr && Known(named, kind.label->offset, gamedata::ElementSize(*kind.label))) {
      line.where += " (" + ValueText(named.bytes, *kind.label, 1) + ")";
    }
    const bool added = start >= region.oldSize && after.any;
    const bool removed = start >= region.newSize && before.any;
    if (kind.kind == Kind::kNews && after.any) {
      gamedata::NewsRecord news;
      std::copy(after.bytes.begin(), after.bytes.end(), news.bytes.begin());
      line.what = std::string(added ? "news line added: " : "news line: ") + console::Cp437ToUtf8(news.Text());
    } else if (added) {
      line.what = "added";
    } else if (removed) {
      line.what = "removed";
    } else {
      line.what = Joined(FieldChanges(*kind.fields, before, after));
      if (line.what.empty()) continue;
    }
    out.push_back(std::move(line));
  }
}

void LevelChanges(const Region& region, const FileKind& kind, std::vector<ChangeLine>& out) {
  const std::string name = UpperCase(BaseName(region.name));
  const std::uint64_t span = std::max(region.oldBytes.size(), region.newBytes.size());
  for (std::uint64_t index = region.offset / kind.recordSize; index * kind.recordSize < region.offset + span; ++index) {
    const std::uint64_t start = index * kind.recordSize;
    const RecordImage before = ImageOf(region.oldBytes, region.offset, start, kind.recordSize);
    const RecordImage after = ImageOf(region.newBytes, region.offset, start, kind.recordSize);
    std::size_t cells = 0;
    for (std::size_t i = 0; i < kind.recordSize; ++i) {
      if (after.known[i] && (!before.known[i] || before.bytes[i] != after.bytes[i])) ++cells;
    }
    if (cells == 0) continue;
    const int level = kind.kind == Kind::kLevel ? name.back() - '0' : static_cast<int>(index) + 1;
    out.push_back({region.name, static_cast<std::uint32_t>(level), "level " + std::to_string(level),
                   std::to_string(cells) + (cells == 1 ? " cell" : " cells")});
  }
}

}  // namespace

std::string ChangeLine::Text() const { return file + (where.empty() ? "" : " " + where) + ": " + what; }

std::vector<ChangeLine> DescribeChanges(const fileio::journal::TransactionRecord& record) {
  std::vector<ChangeLine> out;
  for (const Region& region : record.regions) {
    const FileKind kind = KindOf(region.name);
    if (region.deleted) {
      out.push_back({region.name, std::nullopt, "", "deleted (" + SizeText(region.oldSize) + ")"});
    } else if (region.madeNew && kind.kind != Kind::kNews && kind.kind != Kind::kRecords) {
      out.push_back({region.name, std::nullopt, "", "made new (" + SizeText(region.newSize) + ")"});
    } else if (kind.kind == Kind::kRecords || kind.kind == Kind::kNews) {
      if (region.madeNew) out.push_back({region.name, std::nullopt, "", "made new (" + SizeText(region.newSize) + ")"});
      RecordChanges(region, kind, out);
    } else if (kind.kind == Kind::kMap || kind.kind == Kind::kLevel) {
      LevelChanges(region, kind, out);
    } else if (region.newBytes.empty() && region.offset >= region.newSize) {
      out.push_back(
          {region.name, std::nullopt, "", "cut from " + SizeText(region.oldSize) + " to " + SizeText(region.newSize)});
    } else {
      out.push_back({region.name, std::nullopt, "",
                     SizeText(region.newBytes.size()) + " written at offset " + std::to_string(region.offset)});
    }
  }
  return out;
}

bool LeftAloneByUndo(const Region& region) {
  return KindOf(region.name).kind == Kind::kNews && !region.deleted && region.offset >= region.oldSize;
}

std::optional<std::string> ChangedSince(const std::string& directory,
                                        const fileio::journal::TransactionRecord& record) {
  // A file's size is its own only where no appended log line of the save lies in it.
  for (const Region& region : record.regions) {
    if (LeftAloneByUndo(region)) continue;
    const std::string path =
        !region.name.empty() && region.name[0] == '/' ? region.name : directory + "/" + region.name;
    struct stat st {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (region.deleted) {
      if (exists) return region.name + " has been made again since";
      continue;
    }
    if (!exists) return region.name + " has been deleted since";
    const bool sized = std::any_of(record.regions.begin(), record.regions.end(), [&](const Region& other) {
      return other.name == region.name && LeftAloneByUndo(other);
    });
    if (!sized && static_cast<std::uint64_t>(st.st_size) != region.newSize) {
      return region.name + " has changed in size since";
    }
    std::ifstream in(path, std::ios::binary);
    Bytes disk(region.newBytes.size());
    in.seekg(static_cast<std::streamoff>(region.offset));
    in.read(reinterpret_cast<char*>(disk.data()), static_cast<std::streamsize>(disk.size()));
    for (std::size_t i = 0; i < disk.size(); ++i) {
      if (disk[i] == region.newBytes[i]) continue;
      const FileKind kind = KindOf(region.name);
      const std::uint64_t at = region.offset + i;
      if (kind.kind == Kind::kRecords || kind.kind == Kind::kNews) {
        return region.name + " record " + std::to_string(at / kind.recordSize) + " has changed since";
      }
      if (kind.kind == Kind::kMap)
        return region.name + " level " + std::to_string(at / kind.recordSize + 1) + " has changed since";
      if (kind.kind == Kind::kLevel)
        return region.name + " level " + std::string(1, region.name.back()) + " has changed since";
      return region.name + " has changed at offset " + std::to_string(at) + " since";
    }
  }
  return std::nullopt;
}

}  // namespace history
