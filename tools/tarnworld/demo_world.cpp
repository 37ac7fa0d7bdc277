#include "tools/tarnworld/demo_world.h"

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "tools/tarnworld/byte_buffer.h"
#include "tools/tarnworld/config_file.h"
#include "tools/tarnworld/news_history.h"
#include "tools/tarnworld/settings_files.h"
#include "tools/tarnworld/world_random.h"

namespace worldgen {

namespace {

// Each file draws from its own stream, so that a change to one file's contents leaves the
// bytes of every other file as they were.
WorldRandom StreamFor(std::uint32_t seed, std::uint64_t fileTag) {
  return WorldRandom((static_cast<std::uint64_t>(seed) << 16) ^ (fileTag * 0x100000001B3ULL));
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

void WriteDemoWorld(const std::string& dir, const WorldOptions& options) {
  // The configuration is built first: a directory it cannot name is refused before
  // anything is created.
  const std::string gameDirectory = GameDirectoryEntry(dir);
  const std::string configText = ConfigFileText(gameDirectory);

  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) throw std::runtime_error("cannot create the directory " + dir + ": " + error.message());

  const WorldWriter writer(gameDirectory, options);
  if (options.writeConfig) writer.Write("TNCONFIG.DAT", configText);

  WorldRandom shipRandom = StreamFor(options.seed, 1);
  writer.Write("SHIP.TN", ShipFileBytes(shipRandom));

  // The message bases start empty: the game counts their records, the tools only count.
  writer.Write("MESSAGES.TN", std::string_view());
  writer.Write("EMAIL.TN", std::string_view());
  writer.Write("INFORM.TN", std::string_view());

  WorldRandom newsRandom = StreamFor(options.seed, 2);
  writer.Write("FRONTIER.TN", NewsLogBytes(newsRandom, {}));
}

}  // namespace worldgen
