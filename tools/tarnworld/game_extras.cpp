#include "tools/tarnworld/game_extras.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "tools/tarnworld/byte_buffer.h"

namespace worldgen {

namespace {

// Record sizes of the three message files, as the tools count them.
constexpr std::size_t kMessageRecordSize = 1705;
constexpr std::size_t kEmailRecordSize = 1728;
constexpr std::size_t kInformRecordSize = 125;

constexpr std::array<std::string_view, 5> kSubjects = {
    "Anyone seen the Oracle?", "Squadron recruiting", "Selling a Combat Suit",
    "Watch out on level 3",    "Loan sharks",
};

const std::string& AnyHandle(const WorldPlan& plan, WorldRandom& random) {
  return plan.players[static_cast<std::size_t>(
                          random.Between(0, static_cast<int>(plan.players.size()) - 1))]
      .handle;
}

// A message record: sender, recipient and subject at the start; the rest of the record
// is the game's and stays zero.
std::vector<std::uint8_t> Messages(const WorldPlan& plan, WorldRandom& random,
                                   std::size_t recordSize, int count, bool toAll) {
  RecordImage image(recordSize);
  for (int i = 0; i < count; ++i) {
    auto record = image.Add();
    PutText(record, 0, 20, AnyHandle(plan, random));
    PutText(record, 21, 20, toAll ? std::string("ALL") : AnyHandle(plan, random));
    PutText(record, 42, 40, random.Pick(std::span<const std::string_view>(kSubjects)));
  }
  return image.Bytes();
}

// Short notices: a text of up to 120 characters per record.
std::vector<std::uint8_t> Notices(WorldRandom& random) {
  RecordImage image(kInformRecordSize);
  const int count = random.Between(2, 4);
  for (int i = 0; i < count; ++i) {
    PutText(image.Add(), 0, 120, "The sysop reminds you: maintenance runs every night.");
  }
  return image.Bytes();
}

// Items lying on the surface maps: map level, x, y and the equipment number.
std::vector<std::uint8_t> Items(WorldRandom& random) {
  RecordImage image(4);
  for (int i = random.Between(10, 20); i > 0; --i) {
    auto record = image.Add();
    PutU8(record, 0, static_cast<std::uint8_t>(random.Between(1, 5)));
    PutU8(record, 1, static_cast<std::uint8_t>(random.Between(2, 24)));
    PutU8(record, 2, static_cast<std::uint8_t>(random.Between(2, 29)));
    PutU8(record, 3, static_cast<std::uint8_t>(random.Between(1, 45)));
  }
  return image.Bytes();
}

// The hall of fame: handle and experience of the best players.
std::vector<std::uint8_t> Fame(const WorldPlan& plan, WorldRandom& random) {
  RecordImage image(25);
  const int count = std::min<int>(10, static_cast<int>(plan.players.size()));
  for (int i = 0; i < count; ++i) {
    auto record = image.Add();
    PutText(record, 0, 20, AnyHandle(plan, random));
    PutI32(record, 21, (count - i) * random.Between(5000, 9000));
  }
  return image.Bytes();
}

// One record of a few numbers: the silos' state, Tarnhold's lair, the supply depot's
// stock of each of the 45 items.
std::vector<std::uint8_t> StateRecord(WorldRandom& random, std::size_t size, int high) {
  std::vector<std::uint8_t> bytes(size, 0);
  for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random.Between(0, high));
  return bytes;
}

}  // namespace

std::vector<NamedFile> GameExtraFiles(const WorldPlan& plan, WorldRandom& random) {
  std::vector<NamedFile> files;
  files.push_back({"MESSAGES.TN", Messages(plan, random, kMessageRecordSize, 3, true)});
  files.push_back({"EMAIL.TN", Messages(plan, random, kEmailRecordSize, 2, false)});
  files.push_back({"INFORM.TN", Notices(random)});
  files.push_back({"ITEMS.TN", Items(random)});
  files.push_back({"NUKEM.TN", StateRecord(random, 8, 9)});
  files.push_back({"TARNHOLD.TN", StateRecord(random, 6, 30)});
  files.push_back({"FAME.DAT", Fame(plan, random)});
  files.push_back({"SUPPLY.TN", StateRecord(random, 45, 20)});
  return files;
}

}  // namespace worldgen
