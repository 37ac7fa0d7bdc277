// Entry layout, all numbers little-endian:
//   "TNJE" u32 payload-length payload u32 crc32(magic, length and payload)
//   payload: u64 id, i64 time, str program, str command, u32 region-count, regions
//   region:  u8 flags (1 made new, 2 deleted), str name, u64 offset, u64 old size,
//            u64 new size, u32 mode, u8 DOS attributes, blob old bytes, blob new bytes
//   str: u16 length and bytes; blob: u32 length and bytes
// Mark layout: "TNJD" u64 id u32 crc32(magic and id).
#include "fileio/journal_format.h"

#include <array>
#include <cstring>
#include <ctime>

namespace fileio::journal {

namespace {

// Turns a transaction record into the bytes of a journal entry and back, and makes and recognises
// the completion mark behind it. EncodeEntry builds the payload with one Writer and frames it with
// a second; DecodeFile checks the frame and checksum before DecodePayload reads the fields through
// a Reader. Writer and Reader must agree on the order and width of each field, since nothing in
// the bytes names them. Damaged input yields a DecodedFile without a record, not an error.
constexpr std::array<std::uint8_t, 4> kEntryMagic{'T', 'N', 'J', 'E'};
constexpr std::array<std::uint8_t, 4> kMarkMagic{'T', 'N', 'J', 'D'};
constexpr std::uint8_t kMadeNewFlag = 1;
constexpr std::uint8_t kDeletedFlag = 2;

class Writer {
 public:
  void Bytes(std::span<const std::uint8_t> bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }
  void Number(std::uint64_t value, int size) {
    // Lowest byte first, whatever the host's own order: 0x0102 in two bytes becomes 02 01.
    for (int i = 0; i < size; ++i) out_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
  void Text(const std::string& text) {
    Number(text.size(), 2);
    out_.insert(out_.end(), text.begin(), text.end());
  }
  void Blob(const std::vector<std::uint8_t>& bytes) {
    Number(bytes.size(), 4);
    Bytes(bytes);
  }
  std::vector<std::uint8_t>& Out() { return out_; }

 private:
  std::vector<std::uint8_t> out_;
};

// Reads what a Writer wrote; any read past the end makes it fail for good.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool Ok() const { return ok_; }
  bool AtEnd() const { return at_ == bytes_.size(); }
  // Take has already moved `at_` past the number, so its bytes are found by counting back from
  // there. After a failure it returns 0, which callers can't tell from a stored 0 without asking
  // Ok.
  std::uint64_t Number(int size) {
    if (!Take(static_cast<std::size_t>(size))) return 0;
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i)
      value |= std::uint64_t{bytes_[at_ - static_cast<std::size_t>(size) + static_cast<std::size_t>(i)]} << (8 * i);
    return value;
  }
  std::string Text() {
    const auto n = static_cast<std::size_t>(Number(2));
    if (!Take(n)) return {};
    return {bytes_.begin() + static_cast<std::ptrdiff_t>(at_ - n), bytes_.begin() + static_cast<std::ptrdiff_t>(at_)};
  }
  std::vector<std::uint8_t> Blob() {
    const auto n = static_cast<std::size_t>(Number(4));
    if (!Take(n)) return {};
    return {bytes_.begin() + static_cast<std::ptrdiff_t>(at_ - n), bytes_.begin() + static_cast<std::ptrdiff_t>(at_)};
  }

 private:
  bool Take(std::size_t n) {
    // Compares with what is left instead of adding to `at_`, so a huge length from damaged bytes
    // can't wrap around. `at_` never passes the end, which keeps the subtraction valid.
    if (!ok_ || bytes_.size() - at_ < n) {
      ok_ = false;
      return false;
    }
    at_ += n;
    return true;
  }
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

std::uint32_t ReadU32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::optional<TransactionRecord> DecodePayload(std::span<const std::uint8_t> payload) {
  Reader in(payload);
  TransactionRecord record;
  record.id = in.Number(8);
  record.time = static_cast<std::int64_t>(in.Number(8));
  record.program = in.Text();
  record.command = in.Text();
  const auto count = in.Number(4);
  // Testing Ok at each turn ends the loop at the first short read, so a damaged count can't keep
  // it adding empty regions.
  for (std::uint64_t i = 0; i < count && in.Ok(); ++i) {
    Region region;
    const auto flags = static_cast<std::uint8_t>(in.Number(1));
    region.madeNew = (flags & kMadeNewFlag) != 0;
    region.deleted = (flags & kDeletedFlag) != 0;
    region.name = in.Text();
    region.offset = in.Number(8);
    region.oldSize = in.Number(8);
    region.newSize = in.Number(8);
    region.mode = static_cast<std::uint32_t>(in.Number(4));
    region.dosAttributes = static_cast<std::uint8_t>(in.Number(1));
    region.oldBytes = in.Blob();
    region.newBytes = in.Blob();
    record.regions.push_back(std::move(region));
  }
  // Bytes left over are refused as well: a payload has to be used up exactly. A region read only
  // in part is thrown away here with the whole record.
  if (!in.Ok() || !in.AtEnd()) return std::nullopt;
  return record;
}

}  // namespace

std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
  // Built once, at the first call: entry n is the remainder of the single byte n, so the loop
  // below takes a byte per step instead of a bit. Empty input gives 0.
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const std::uint8_t byte : bytes) crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

std::vector<std::uint8_t> EncodeEntry(const TransactionRecord& record) {
  Writer payload;
  payload.Number(record.id, 8);
  payload.Number(static_cast<std::uint64_t>(record.time), 8);
  payload.Text(record.program);
  payload.Text(record.command);
  payload.Number(record.regions.size(), 4);
  for (const Region& region : record.regions) {
    payload.Number((region.madeNew ? kMadeNewFlag : 0) | (region.deleted ? kDeletedFlag : 0), 1);
    payload.Text(region.name);
    payload.Number(region.offset, 8);
    payload.Number(region.oldSize, 8);
    payload.Number(region.newSize, 8);
    payload.Number(region.mode, 4);
    payload.Number(region.dosAttributes, 1);
    payload.Blob(region.oldBytes);
    payload.Blob(region.newBytes);
  }
  Writer entry;
  entry.Bytes(kEntryMagic);
  // The payload is built apart because its length has to stand in front of it.
  entry.Number(payload.Out().size(), 4);
  entry.Bytes(payload.Out());
  // The checksum is computed before its own four bytes are appended, so it covers the magic,
  // length and payload, the same range DecodeFile checks.
  entry.Number(Crc32(entry.Out()), 4);
  return std::move(entry.Out());
}

// Its 4 + 8 + 4 bytes must stay equal to kMarkSize, by which DecodeFile compares.
std::vector<std::uint8_t> EncodeMark(std::uint64_t id) {
  Writer mark;
  mark.Bytes(kMarkMagic);
  mark.Number(id, 8);
  mark.Number(Crc32(mark.Out()), 4);
  return std::move(mark.Out());
}

DecodedFile DecodeFile(std::span<const std::uint8_t> bytes) {
  DecodedFile file;
  // 12 is the frame around the payload: magic, length and checksum, 4 bytes each. The size test
  // also keeps the comparison of the magic and the `bytes.size() - 12` below within bounds.
  if (bytes.size() < 12 || !std::equal(kEntryMagic.begin(), kEntryMagic.end(), bytes.begin())) return file;
  const std::size_t length = ReadU32(bytes, 4);
  if (bytes.size() - 12 < length) return file;  // torn: the entry never reached the disk whole
  const std::size_t end = 8 + length;
  if (Crc32(bytes.first(end)) != ReadU32(bytes, end)) return file;
  file.record = DecodePayload(bytes.subspan(8, length));
  if (!file.record) return file;
  // A payload of 100 bytes ends at 108, its checksum at 112, and the mark is looked for in bytes
  // 112 to 127.
  file.entrySize = end + 4;
  const auto rest = bytes.subspan(file.entrySize);
  // The mark is compared with a freshly encoded one, so its magic, id and checksum are tested
  // together. A mark left from transaction 6 doesn't complete entry 7, nor does a mark cut short;
  // bytes after the mark are ignored.
  file.complete = rest.size() >= kMarkSize &&
                  std::equal(rest.begin(), rest.begin() + kMarkSize, EncodeMark(file.record->id).begin());
  return file;
}

std::string TimeText(std::int64_t seconds) {
  const auto t = static_cast<std::time_t>(seconds);
  std::tm utc{};
  // The variant that fills the caller's struct, so no buffer is shared between threads. A time of
  // 0 gives "1970-01-01 00:00:00".
  gmtime_r(&t, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
  return text;
}

}  // namespace fileio::journal
