#include "tools/tarnworld/demo_world.h"

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "gamedata/base_files.h"
#include "tools/tarnworld/base_files.h"
#include "tools/tarnworld/byte_buffer.h"
#include "tools/tarnworld/companion_files.h"
#include "tools/tarnworld/config_file.h"
#include "tools/tarnworld/game_extras.h"
#include "tools/tarnworld/maps/demo_maps.h"
#include "tools/tarnworld/monster_file.h"
#include "tools/tarnworld/news_history.h"
#include "tools/tarnworld/player_file.h"
#include "tools/tarnworld/settings_files.h"
#include "tools/tarnworld/world_plan.h"
#include "tools/tarnworld/world_random.h"

namespace worldgen {

namespace {

// The maps of a full world, the demo maps among them.
constexpr int kFullWorldMaps = 100;

// The random streams, one per part of the world: a change to how one file is made
// leaves the bytes of every other file as they were.
enum StreamTag : std::uint64_t {
  kShipStream = 1, kNewsStream, kPlanStream, kPlayerStream, kBankStream, kPrisonStream,
  kBaseStream, kMonsterStream, kControlStream, kExtrasStream,
};

WorldRandom StreamFor(std::uint32_t seed, StreamTag tag) {
  return WorldRandom((static_cast<std::uint64_t>(seed) << 16) ^ (tag * 0x100000001B3ULL));
}

// Writes the files of the world into one directory, skipping those the options leave out.
class WorldWriter {
 public:
  WorldWriter(std::string dir, const WorldOptions& options) : dir_(std::move(dir)), options_(options) {}

  void Write(const std::string& name, std::span<const std::uint8_t> bytes) const {
    if (options_.leaveOut.contains(name)) return;
    WriteWholeFile(dir_ + name, bytes);
  }
  void Write(const std::string& name, std::string_view text) const {
    if (options_.leaveOut.contains(name)) return;
    WriteWholeFile(dir_ + name, text);
  }

 private:
  std::string dir_;
  const WorldOptions& options_;
};

}  // namespace

std::string GameDirectoryEntry(const std::string& dir) {
  std::string path = std::filesystem::weakly_canonical(std::filesystem::absolute(dir)).string();
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

std::string ConfiguredGamePath(const std::string& dir) {
  const std::string absolute = GameDirectoryEntry(dir);
  return absolute.size() <= kMaxGameDirectoryLength ? absolute : std::string(kStartDirectoryEntry);
}

void WriteDemoWorld(const std::string& dir, const WorldOptions& options) {
  // The configuration is built first: a directory it cannot name is refused before
  // anything is created.
  const std::string gameDirectory = GameDirectoryEntry(dir);
  const std::string configText = ConfigFileText(ConfiguredGamePath(dir));

  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) throw std::runtime_error("cannot create the directory " + dir + ": " + error.message());

  const WorldWriter writer(gameDirectory, options);
  if (options.writeConfig) writer.Write("TNCONFIG.DAT", configText);

  const std::uint32_t seed = options.seed;
  WorldRandom planRandom = StreamFor(seed, kPlanStream);
  const WorldPlan plan = PlanWorld(planRandom, options.full);

  WorldRandom shipRandom = StreamFor(seed, kShipStream);
  writer.Write("SHIP.TN", MakeShipRecord(shipRandom).bytes);

  WorldRandom monsterRandom = StreamFor(seed, kMonsterStream);
  const MonsterFile monsters = MakeMonsterFile(monsterRandom, options.full);
  writer.Write("MONSTERS.DAT", monsters.bytes);
  WorldRandom controlRandom = StreamFor(seed, kControlStream);
  writer.Write("CONTROL.TN", MakeControlRecord(controlRandom, monsters.oracleMonsters).bytes);

  WorldRandom playerRandom = StreamFor(seed, kPlayerStream);
  writer.Write("USERFILE.TN", PlayerFileBytes(plan, playerRandom));
  WorldRandom bankRandom = StreamFor(seed, kBankStream);
  writer.Write("BANK.TN", BankFileBytes(plan, bankRandom));
  writer.Write("SQUADRON.TN", SquadronFileBytes(plan));
  WorldRandom prisonRandom = StreamFor(seed, kPrisonStream);
  writer.Write("PRISON.TN", PrisonFileBytes(plan, prisonRandom));

  WorldRandom baseRandom = StreamFor(seed, kBaseStream);
  writer.Write("BASES.TN", BasesFileBytes(plan, baseRandom));
  const std::vector<std::uint8_t> baseData = BaseDataFileBytes();
  for (const PlannedBase& base : plan.bases) {
    writer.Write(gamedata::BaseDataFileName(base.number), baseData);
    writer.Write(gamedata::BaseLogFileName(base.number), BaseLogText(base, plan, baseRandom));
  }

  WorldRandom extrasRandom = StreamFor(seed, kExtrasStream);
  for (const NamedFile& file : GameExtraFiles(plan, extrasRandom)) writer.Write(file.name, file.bytes);

  WriteDemoMaps(gameDirectory, seed, options.leaveOut,
                ExtraWastelandMapNames(options.full ? kFullWorldMaps - static_cast<int>(DemoMapNames().size()) : 0));

  WorldRandom newsRandom = StreamFor(seed, kNewsStream);
  writer.Write("FRONTIER.TN", NewsLogBytes(newsRandom, plan.Handles()));
}

}  // namespace worldgen
