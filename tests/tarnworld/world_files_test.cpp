// The demo world as files: which are written, that the same seed gives the same bytes,
// and that the configuration names the directory so that the tools find the files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/configuration.h"
#include "console/console.h"
#include "console/scripted_backend.h"
#include "fileio/file_ops.h"
#include "tests/support/temp_dir.h"
#include "tools/tarnworld/config_file.h"
#include "tools/tarnworld/demo_world.h"
#include "tools/tarnworld/maps/demo_maps.h"

namespace {

namespace fs = std::filesystem;

worldgen::WorldOptions Seeded(std::uint32_t seed) {
  worldgen::WorldOptions options;
  options.seed = seed;
  return options;
}

// Every file of the directory with its bytes.
std::map<std::string, std::vector<std::uint8_t>> FilesOf(const testsupport::TempDir& dir) {
  std::map<std::string, std::vector<std::uint8_t>> files;
  for (const auto& entry : fs::directory_iterator(dir.Path())) {
    const std::string name = entry.path().filename().string();
    files[name] = dir.ReadFile(name);
  }
  return files;
}

// The presence list and the penalty list of the editor's start-up guards.
const std::vector<std::string> kGameFiles = {
    "BANK.TN",     "BASES.TN",    "EMAIL.TN",    "FRONTIER.TN", "INFORM.TN",  "ITEMS.TN",
    "MESSAGES.TN", "NUKEM.TN",    "TARNHOLD.TN", "PRISON.TN",   "SQUADRON.TN", "USERFILE.TN",
    "CONTROL.TN",  "SHIP.TN",     "MONSTERS.DAT", "FAME.DAT",   "SUPPLY.TN"};

TEST(WorldFilesTest, SameSeedSameBytesOtherSeedOtherWorld) {
  testsupport::TempDir first, second, third;
  worldgen::WriteDemoWorld(first.Path(), Seeded(7));
  worldgen::WriteDemoWorld(second.Path(), Seeded(7));
  worldgen::WriteDemoWorld(third.Path(), Seeded(8));
  auto a = FilesOf(first), b = FilesOf(second), c = FilesOf(third);
  // The configuration names its own directory; everything else is equal byte for byte.
  ASSERT_TRUE(a.contains("TNCONFIG.DAT"));
  a.erase("TNCONFIG.DAT");
  b.erase("TNCONFIG.DAT");
  EXPECT_EQ(a, b);
  for (const char* name : {"USERFILE.TN", "MONSTERS.DAT", "FRONTIER.TN", "SHIP.TN"}) {
    EXPECT_NE(a[name], c[name]) << name;
  }
}

TEST(WorldFilesTest, WritesEveryGameFileAndLeavesOutWhatItIsTold) {
  testsupport::TempDir all, some;
  worldgen::WriteDemoWorld(all.Path(), {});
  for (const std::string& name : kGameFiles) EXPECT_TRUE(all.Exists(name)) << name;
  for (const std::string& name : worldgen::DemoMapNames()) EXPECT_TRUE(all.Exists(name)) << name;

  worldgen::WorldOptions options;
  options.leaveOut = {"NUKEM.TN", "FAME.DAT"};
  options.writeConfig = false;
  worldgen::WriteDemoWorld(some.Path(), options);
  EXPECT_FALSE(some.Exists("NUKEM.TN"));
  EXPECT_FALSE(some.Exists("FAME.DAT"));
  EXPECT_FALSE(some.Exists("TNCONFIG.DAT"));
  EXPECT_TRUE(some.Exists("ITEMS.TN"));
  auto allFiles = FilesOf(all), someFiles = FilesOf(some);
  for (const char* gone : {"NUKEM.TN", "FAME.DAT", "TNCONFIG.DAT"}) allFiles.erase(gone);
  EXPECT_EQ(allFiles, someFiles);  // leaving a file out changes no other file
}

TEST(WorldFilesTest, ConfigurationReadsBackWithTheDirectoryAsGamePath) {
  testsupport::TempDir dir;
  const std::string world = dir.File("Demo World");  // mixed case and a blank
  worldgen::WriteDemoWorld(world, {});
  const std::string entry = worldgen::GameDirectoryEntry(world);
  EXPECT_EQ(entry, fs::weakly_canonical(world).string() + "/");

  console::ScriptedBackend backend;
  console::Console con(backend);
  common::Configuration config;
  {
    testsupport::ScopedCurrentDir inWorld(world);
    common::ReadConfiguration(con, {}, common::ConfigReader::kEditor, config);
  }
  std::string upper = entry;
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
  EXPECT_EQ(config.gamePath, upper);
  EXPECT_EQ(config.bbsName, "TARNHOLD DEMO OUTPOST BBS");
  // The upper-cased path still leads to the files.
  EXPECT_TRUE(fileio::FileExists(config.gamePath + "USERFILE.TN"));
  EXPECT_EQ(fileio::FileSizeIn128(config.gamePath + "MONSTERS.DAT"), 189931u / 128);
}

// A world deeper in the file tree than the configuration's 80 characters of game path
// reach is named by the directory the tools start in; one that fits keeps its absolute
// path. Either way a tool started in the world finds its files.
TEST(WorldFilesTest, DirectoryTooLongForTheConfigurationIsNamedFromWhereTheToolsStart) {
  testsupport::TempDir dir;
  // Long enough that the absolute path with its trailing "/" exceeds 80 characters.
  const std::string deep = dir.File(std::string(std::max<std::size_t>(1, 81 - dir.Path().size()), 'w'));
  ASSERT_GT(worldgen::GameDirectoryEntry(deep).size(), 80u);
  // Shorter by what is too many fits exactly: 80 characters with the "/".
  const std::string fits = deep.substr(0, deep.size() - (worldgen::GameDirectoryEntry(deep).size() - 80));
  ASSERT_EQ(worldgen::GameDirectoryEntry(fits).size(), 80u);

  for (const auto& [world, gamePath] :
       {std::pair{deep, std::string(".\\")}, std::pair{fits, worldgen::GameDirectoryEntry(fits)}}) {
    SCOPED_TRACE(world);
    worldgen::WriteDemoWorld(world, {});
    EXPECT_EQ(worldgen::ConfiguredGamePath(world), gamePath);
    console::ScriptedBackend backend;
    console::Console con(backend);
    common::Configuration config;
    testsupport::ScopedCurrentDir inWorld(world);
    common::ReadConfiguration(con, {}, common::ConfigReader::kEditor, config);
    EXPECT_EQ(config.gamePath.size(), gamePath.size());
    EXPECT_EQ(fileio::FileSizeIn128(config.gamePath + "MONSTERS.DAT"), 189931u / 128);
    EXPECT_TRUE(fileio::FileExists(config.gamePath + "USERFILE.TN"));
  }
  // The configuration itself still refuses a longer entry than it holds.
  EXPECT_THROW(worldgen::ConfigFileText(std::string(81, 'w')), std::runtime_error);
}

}  // namespace
