// The record decoders on any bytes. The first byte chooses the record type, the next
// bytes are the record as read from its file (cut or padded with zeros to its size), and
// what follows gives new values to write.
//
// Checked for every field and element of the type's layout: reading never fails and
// gives a number in the range of its kind, or a text no longer than its capacity;
// writing the value read back leaves the bytes as they were (a text length above the
// capacity comes back clamped, nothing else changes); writing a new value changes only
// the element's own bytes and reads back as stored by its low bits or cut to capacity.
// Once per process: the fields of each layout lie inside the record and never share a
// byte. Beyond the fields: the news record's text, the launch code, erasing a base and
// opening a bank account keep every byte the game owns.
#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "gamedata/bank_account.h"
#include "gamedata/base_record.h"
#include "gamedata/control_record.h"
#include "gamedata/monster_file.h"
#include "gamedata/monster_record.h"
#include "gamedata/news_log.h"
#include "gamedata/player_record.h"
#include "gamedata/prison_record.h"
#include "gamedata/record_layout.h"
#include "gamedata/ship_record.h"
#include "gamedata/squadron_record.h"

namespace {

using namespace gamedata;
using Bytes = std::vector<std::uint8_t>;

// The fuzz bytes after the record: new values, taken in turn (zeros once used up).
class ValueStream {
 public:
  ValueStream(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::int64_t Number() {
    std::uint64_t raw = 0;
    for (int i = 0; i < 8; ++i) raw = raw << 8 | Byte();
    return static_cast<std::int64_t>(raw);
  }
  std::string Text() {
    std::string text(Byte(), '\0');
    for (char& c : text) c = static_cast<char>(Byte());
    return text;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

std::string Where(const FieldSpec& field, int element) {
  return std::string(field.name) + "[" + std::to_string(element) + "]";
}

// The value a number field holds after `value` was stored in it.
std::int64_t StoredAs(FieldKind kind, std::int64_t value) {
  const auto raw = static_cast<std::uint64_t>(value);
  switch (kind) {
    case FieldKind::kU8: return static_cast<std::uint8_t>(raw);
    case FieldKind::kS8: return static_cast<std::int8_t>(raw);
    case FieldKind::kU16: return static_cast<std::uint16_t>(raw);
    case FieldKind::kS16: return static_cast<std::int16_t>(raw);
    case FieldKind::kU32: return static_cast<std::uint32_t>(raw);
    case FieldKind::kS32: return static_cast<std::int32_t>(raw);
    case FieldKind::kText: break;
  }
  return 0;
}

// Every byte outside [from, to) is as in `before`.
bool OnlyChanged(const Bytes& before, const Bytes& after, std::size_t from, std::size_t to) {
  for (std::size_t i = 0; i < before.size(); ++i)
    if ((i < from || i >= to) && before[i] != after[i]) return false;
  return true;
}

void CheckLayoutOnce(std::span<const FieldSpec> layout, std::size_t recordSize) {
  std::vector<std::string> owner(recordSize);
  for (const FieldSpec& field : layout) {
    FUZZ_CHECK(field.count >= 1, std::string(field.name));
    FUZZ_CHECK(FieldEnd(field) <= recordSize, std::string(field.name));
    for (int e = 1; e <= field.count; ++e) {
      const std::size_t offset = ElementOffset(field, e);
      for (std::size_t i = offset; i < offset + ElementSize(field); ++i) {
        FUZZ_CHECK(owner[i].empty(), owner[i] + " and " + Where(field, e));
        owner[i] = Where(field, e);
      }
    }
    FUZZ_CHECK(FindField(layout, field.name) == &field, std::string(field.name));
  }
}

void CheckFields(std::span<const FieldSpec> layout, const Bytes& record, ValueStream& values) {
  for (const FieldSpec& field : layout) {
    for (int e = 1; e <= field.count; ++e) {
      const std::size_t offset = ElementOffset(field, e);
      const std::string where = Where(field, e);
      Bytes copy = record;
      if (field.kind == FieldKind::kText) {
        const std::string text = ReadText(record, field, e);
        FUZZ_CHECK(text.size() <= field.capacity, where);
        FUZZ_CHECK(std::equal(text.begin(), text.end(), record.begin() + offset + 1,
                              [](char c, std::uint8_t b) { return static_cast<std::uint8_t>(c) == b; }),
                   where);
        WriteText(copy, field, text, e);
        Bytes expected = record;
        expected[offset] = static_cast<std::uint8_t>(text.size());
        FUZZ_CHECK(copy == expected, where + ": writing the text read changed the record");

        const std::string fresh = values.Text();
        copy = record;
        WriteText(copy, field, fresh, e);
        const std::string kept = fresh.substr(0, field.capacity);
        FUZZ_CHECK(ReadText(copy, field, e) == kept, where);
        FUZZ_CHECK(OnlyChanged(record, copy, offset, offset + 1 + kept.size()),
                   where + ": a text wrote beyond its length");
      } else {
        const std::int64_t value = ReadNumber(record, field, e);
        FUZZ_CHECK(StoredAs(field.kind, value) == value, where + ": out of range");
        WriteNumber(copy, field, value, e);
        FUZZ_CHECK(copy == record, where + ": writing the number read changed the record");

        const std::int64_t fresh = values.Number();
        WriteNumber(copy, field, fresh, e);
        FUZZ_CHECK(ReadNumber(copy, field, e) == StoredAs(field.kind, fresh), where);
        FUZZ_CHECK(OnlyChanged(record, copy, offset, offset + ElementSize(field)),
                   where + ": a number wrote beyond its bytes");
      }
    }
  }
}

// The bytes that no field of `layout` names.
std::vector<bool> Unnamed(std::span<const FieldSpec> layout, std::size_t size) {
  std::vector<bool> unnamed(size, true);
  for (const FieldSpec& field : layout)
    for (int e = 1; e <= field.count; ++e)
      for (std::size_t i = 0; i < ElementSize(field); ++i) unnamed[ElementOffset(field, e) + i] = false;
  return unnamed;
}

bool UnnamedKept(std::span<const FieldSpec> layout, const Bytes& before, const Bytes& after) {
  const std::vector<bool> unnamed = Unnamed(layout, before.size());
  for (std::size_t i = 0; i < before.size(); ++i)
    if (unnamed[i] && before[i] != after[i]) return false;
  return true;
}

template <typename Record>
Record FromBytes(const Bytes& bytes) {
  Record record;
  std::copy(bytes.begin(), bytes.end(), record.bytes.begin());
  return record;
}

template <typename Record>
Bytes ToBytes(const Record& record) {
  return Bytes(record.bytes.begin(), record.bytes.end());
}

void CheckShip(const Bytes& bytes, ValueStream&) {
  ShipRecord ship = FromBytes<ShipRecord>(bytes);
  const std::string code = LaunchCodeText(ship);
  FUZZ_CHECK(code.size() == kLaunchCodeLength, code);
  SetLaunchCode(ship, code);
  FUZZ_CHECK(ToBytes(ship) == bytes, "storing the launch code shown changed the record");
}

void CheckBase(const Bytes& bytes, ValueStream&) {
  BaseRecord base = FromBytes<BaseRecord>(bytes);
  EraseBaseRecord(base);
  FUZZ_CHECK(!BaseExists(base) && BaseIsFree(base), "an erased base is still there");
  FUZZ_CHECK(UnnamedKept(kBaseLayout, bytes, ToBytes(base)), "erasing a base changed a game byte");
}

void CheckBank(const Bytes& bytes, ValueStream& values) {
  BankAccount account = FromBytes<BankAccount>(bytes);
  const std::string handle = values.Text();
  StartNewAccount(account, handle);
  FUZZ_CHECK(Get(account, BankAccount::kAccountName) == handle.substr(0, 20), handle);
  FUZZ_CHECK(Get(account, BankAccount::kAccountFlag) == bytes[BankAccount::kAccountFlag.spec.offset],
             "the account flag changed");
  FUZZ_CHECK(UnnamedKept(kBankLayout, bytes, ToBytes(account)), "a new account changed a game byte");
  const Bytes after = ToBytes(account);
  const std::size_t nameEnd = 1 + BankAccount::kAccountName.spec.capacity;
  for (std::size_t i = 1 + std::min<std::size_t>(handle.size(), 20); i < nameEnd; ++i)
    FUZZ_CHECK(after[i] == bytes[i], "a byte behind the new name changed");
}

void CheckMonster(const Bytes& bytes, ValueStream&) {
  const MonsterRecord monster = FromBytes<MonsterRecord>(bytes);
  if (Get(monster, MonsterRecord::kStrength) == 0) FUZZ_CHECK(MonsterExperience(monster) == 0, "");
  FUZZ_CHECK(IsEmptyMonsterSlot(monster) == Get(monster, MonsterRecord::kName).empty(), "");
}

void CheckNews(const Bytes& bytes, ValueStream& values) {
  NewsRecord record = FromBytes<NewsRecord>(bytes);
  const std::string text = record.Text();
  FUZZ_CHECK(text.size() <= 80 && text.size() == std::min<std::size_t>(bytes[1], 80), text);
  record.SetText(text);
  Bytes expected = bytes;
  expected[1] = static_cast<std::uint8_t>(text.size());
  FUZZ_CHECK(ToBytes(record) == expected, "storing the text read changed the record");

  const char kind = static_cast<char>(values.Byte());
  const std::string line = NewsLineText(kind, values.Text());
  FUZZ_CHECK(line.size() <= 80, line);
  if (kind == 'D') FUZZ_CHECK(line == std::string(72, '\xF7'), line);
  record.SetKind(kind);
  record.SetText(line);
  FUZZ_CHECK(record.Kind() == kind && record.Text() == line, line);
  FUZZ_CHECK(OnlyChanged(bytes, ToBytes(record), 0, 2 + line.size()), "a news line wrote too far");
}

void NoMore(const Bytes&, ValueStream&) {}

struct RecordType {
  std::span<const FieldSpec> layout;
  std::size_t size;
  void (*more)(const Bytes&, ValueStream&);  // the checks beyond the fields
};

// The monster file's record 0 and the player file's record 0 have layouts of one field.
constexpr FieldSpec kMonsterHeaderLayout[] = {MonsterHeaderRecord::kLevelCounts.spec};
constexpr FieldSpec kUserControlLayout[] = {UserControlRecord::kTournamentFlag.spec};

// The news record has no field layout; its own accessors are checked.
const RecordType kTypes[] = {
    {kPlayerLayout, kPlayerRecordSize, NoMore},
    {kUserControlLayout, kPlayerRecordSize, NoMore},
    {kBaseLayout, kBaseRecordSize, CheckBase},
    {kMonsterLayout, kMonsterRecordSize, CheckMonster},
    {kMonsterHeaderLayout, kMonsterRecordSize, NoMore},
    {kShipLayout, kShipRecordSize, CheckShip},
    {kControlLayout, kControlRecordSize, NoMore},
    {kSquadronLayout, kSquadronRecordSize, NoMore},
    {kPrisonLayout, kPrisonRecordSize, NoMore},
    {kBankLayout, kBankRecordSize, CheckBank},
    {{}, kNewsRecordSize, CheckNews},
};
constexpr std::size_t kTypeCount = std::size(kTypes);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool layoutsChecked = [] {
    for (const RecordType& type : kTypes) CheckLayoutOnce(type.layout, type.size);
    return true;
  }();
  (void)layoutsChecked;
  if (size == 0) return 0;

  const RecordType& type = kTypes[data[0] % kTypeCount];
  const std::size_t available = std::min(size - 1, type.size);
  Bytes record(type.size, 0);
  std::memcpy(record.data(), data + 1, available);
  ValueStream values(data + 1 + available, size - 1 - available);

  CheckFields(type.layout, record, values);
  type.more(record, values);
  return 0;
}
