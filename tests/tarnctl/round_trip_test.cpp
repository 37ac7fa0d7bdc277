// The whole game through a document and back: export, then import into a copy, gives a
// directory byte for byte equal to the original; also for a full world and a damaged one
// (length bytes past capacity, junk in reserved bytes and behind texts).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "gamedata/player_record.h"
#include "tarnctl/document.h"
#include "tarnctl/field_values.h"
#include "tests/support/directory_snapshot.h"
#include "tests/support/temp_dir.h"
#include "tests/tarnctl/tarnctl_run.h"
#include "tools/tarnworld/demo_world.h"

namespace tarnctl {
namespace {

using testing::RunTool;
using testsupport::TempDir;

void Poke(const TempDir& game, const std::string& file, std::size_t offset, std::uint8_t value) {
  std::vector<std::uint8_t> bytes = game.ReadFile(file);
  ASSERT_LT(offset, bytes.size());
  bytes[offset] = value;
  game.WriteFile(file, bytes);
}

void Damage(const TempDir& game) {
  constexpr std::size_t kPlayer1 = gamedata::kPlayerRecordSize;
  Poke(game, "USERFILE.TN", kPlayer1 + gamedata::PlayerRecord::kHandle.spec.offset, 200);  // past 20
  Poke(game, "USERFILE.TN", kPlayer1 + gamedata::PlayerRecord::kReserved69.spec.offset, 0xAB);
  Poke(game, "USERFILE.TN", 2 * kPlayer1 + gamedata::PlayerRecord::kHandle.spec.offset + 20, 0xEE);  // behind the text
  Poke(game, "BASES.TN", 55 + 1, 0xFF);  // a base name's characters past its length
}

// Changes the copy where the document names nothing and where it names a value: a text
// tail, a byte of the players' unnamed bytes, and a player's crystals.
void ScrambleCopy(const TempDir& copy, const Json& document) {
  const Json& first = document["players"][1];
  const std::string hex = first["_hex"].get<std::string>();
  const std::size_t unnamed = hex.find_first_not_of('.') / 2;
  const std::size_t record = first["record"].get<std::size_t>() * gamedata::kPlayerRecordSize;
  std::vector<std::uint8_t> players = copy.ReadFile("USERFILE.TN");
  players[record + unnamed] ^= 0x5A;
  players[record + gamedata::PlayerRecord::kCrystals.spec.offset] ^= 1;
  copy.WriteFile("USERFILE.TN", players);
}

// The names of the files whose bytes differ, or that only one side has.
std::vector<std::string> Differing(const testsupport::DirectorySnapshot& a, const testsupport::DirectorySnapshot& b) {
  std::vector<std::string> names;
  for (const auto& [name, image] : a) {
    if (!b.contains(name) || b.at(name).bytes != image.bytes) names.push_back(name);
  }
  for (const auto& [name, image] : b) {
    if (!a.contains(name)) names.push_back(name);
  }
  return names;
}

class RoundTripTest : public ::testing::TestWithParam<std::string> {};

TEST_P(RoundTripTest, ExportThenImportGivesTheSameBytes) {
  TempDir original;
  worldgen::WorldOptions options;
  options.full = GetParam() == "full";
  worldgen::WriteDemoWorld(original.Path(), options);
  if (GetParam() == "damaged") Damage(original);
  const testing::Run exported = RunTool({"-C", original.Path(), "export"});
  ASSERT_EQ(exported.exitCode, 0) << exported.err;
  const Json document = Json::parse(exported.out);
  GameFiles files(original.Path() + "/");
  EXPECT_TRUE(document == ExportGame(files)) << "the text written straight from the bytes is the document";
  const testsupport::DirectorySnapshot before = testsupport::TakeSnapshot(original.Path());

  // Into a copy that holds the same: nothing to write, nothing written.
  TempDir same;
  std::filesystem::copy(original.Path(), same.Path(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  const testing::Run unchanged = RunTool({"-C", same.Path(), "import", "-"}, exported.out);
  ASSERT_EQ(unchanged.exitCode, 0) << unchanged.err;
  EXPECT_EQ(unchanged.out, "0 record(s) changed\n");
  EXPECT_TRUE(Differing(testsupport::TakeSnapshot(same.Path()), before).empty());

  // Into a copy that differs: the record comes back byte for byte.
  TempDir changed;
  std::filesystem::copy(original.Path(), changed.Path(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  ScrambleCopy(changed, document);
  const testing::Run restored = RunTool({"-C", changed.Path(), "import", "-"}, exported.out);
  ASSERT_EQ(restored.exitCode, 0) << restored.err;
  EXPECT_NE(restored.out.find("1 record(s) changed, written as change 1"), std::string::npos) << restored.out;
  testsupport::DirectorySnapshot after = testsupport::TakeSnapshot(changed.Path());
  testsupport::DirectorySnapshot expected = before;
  after.erase("FRONTIER.TN");  // the news line of the save
  expected.erase("FRONTIER.TN");
  EXPECT_TRUE(Differing(after, expected).empty()) << ::testing::PrintToString(Differing(after, expected));
}

INSTANTIATE_TEST_SUITE_P(Worlds, RoundTripTest, ::testing::Values("demo", "full", "damaged"));

}  // namespace
}  // namespace tarnctl
