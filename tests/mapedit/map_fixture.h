#pragma once
// A demo game directory for map-editor tests: map files written and read level by
// level, a small wasteland map whose every unique feature is placed by the test, and
// runs of the editor program over the directory.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/scripted_backend.h"
#include "gamedata/news_log.h"
#include "maps/map_level.h"
#include "tests/support/temp_dir.h"

namespace maptest {

using Bytes = std::vector<std::uint8_t>;
using Snapshot = std::map<std::string, Bytes>;

// The features of a test map: a level of Flat Terrain (6) each, with a "Complex",
// "Hydrite Prison" or "Airforce Base" put where asked.
struct FeaturePlan {
  bool complexOnLevel1 = true;
  bool prisonOnLevel3 = true;
  bool airBaseOnLevel5 = true;
};

// Where the plan puts its features, away from the cursor's first cell (8, 9).
inline constexpr int kFeatureX = 3, kFeatureY = 4;
inline constexpr std::uint8_t kFlat = 6;

class MapEditorTest : public ::testing::Test {
 protected:
  MapEditorTest();

  // Runs the program from the title screen on; `keys` must end it.
  int Run(const std::string& keys);
  // The same on a fresh backend, for tests that run the program several times.
  int RunAgain(const std::string& keys);
  // Runs until the script is used up and the program waits for another key.
  void RunUntilWaiting(const std::string& keys);

  // The same on a backend of its own, for tests that stop the program at several places;
  // `rows` is what the display can show.
  std::unique_ptr<console::ScriptedBackend> Stopped(const std::string& keys, int rows = 50);

  // T, then F1 and the keys that choose `name` from the file list.
  std::string OpenKeys(const std::string& name) const;

  // Writes "TEST.MAP" by the plan; returns its bytes.
  Bytes WriteTestMap(const FeaturePlan& plan, const std::string& name = "TEST.MAP") const;

  Bytes File(const std::string& name) const { return dir.ReadFile(name); }
  void PutFile(const std::string& name, const Bytes& bytes) const { dir.WriteFile(name, bytes); }
  maps::MapGrid Level(const std::string& name, int level) const;
  // Every file of the game directory but the news log.
  Snapshot Files() const;
  // The size of the news log, and the texts of the lines written since it had `size`.
  std::size_t NewsSize() const { return File("FRONTIER.TN").size(); }
  std::vector<std::string> NewsSince(std::size_t size) const;
  // Offsets at which two equally long byte runs differ.
  static std::vector<std::size_t> Differences(const Bytes& a, const Bytes& b);

  std::string TextAt(int column, int row, int length) const { return backend.TextAt(column, row, length); }
  int Colour(int column, int row) const { return backend.AttrAt(column, row) & 0x0F; }
  bool Blinks(int column, int row) const { return (backend.AttrAt(column, row) & 0x80) != 0; }
  // "Compass (x,y,level)" as row 2 shows it.
  static std::string Compass(const console::ScriptedBackend& shown);
  std::string Compass() const { return Compass(backend); }

  testsupport::TempDir dir;
  console::ScriptedBackend backend;
};

// Offset of cell (x, y) of `level` in a map file.
std::size_t CellOffset(int level, int x, int y);

}  // namespace maptest
