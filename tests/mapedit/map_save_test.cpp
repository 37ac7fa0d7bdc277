// The bytes a map save writes: a map that is there gets its one level, a map that is not
// there five copies, and a map that is there but cannot be read fails the save instead of
// being overwritten with copies of the level.
#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <optional>

#include "maps/map_level.h"
#include "tests/support/file_steps.h"
#include "tests/support/temp_dir.h"
#include "wardesk/mapedit/map_save.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(SavedMapBytesTest, OneLevelIntoAMapFiveCopiesForANewOneAndAFailedProbeFails) {
  testsupport::TempDir dir;
  Bytes map(maps::kFiveLevelMapBytes);
  for (std::size_t i = 0; i < map.size(); ++i) map[i] = static_cast<std::uint8_t>(1 + i / maps::kLevelBytes);
  dir.WriteFile("OLD.MAP", map);
  maps::MapGrid grid;
  grid.cells.fill(9);
  Bytes level2 = map;
  std::fill_n(level2.begin() + maps::kLevelBytes, maps::kLevelBytes, 9);
  const Bytes fiveCopies(maps::kFiveLevelMapBytes, 9);

  const struct {
    const char* label;
    const char* name;
    std::optional<std::pair<fileio::FileStep, int>> failing;  // the first step of the kind fails with the errno
    int error;
    Bytes bytes;
  } cases[] = {
      {"a map that is there", "OLD.MAP", std::nullopt, 0, level2},
      {"a map that is not there", "NEW.MAP", std::nullopt, 0, fiveCopies},
      {"its open refused", "OLD.MAP", std::pair{fileio::FileStep::kOpen, EACCES}, 5, {}},
      {"its read failing", "OLD.MAP", std::pair{fileio::FileStep::kRead, EIO}, 100, {}},
  };
  testsupport::ScopedCurrentDir here(dir.Path());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Bytes out;
    int error = 0;
    if (c.failing) {
      testsupport::FailingStep failing(1, c.failing->first, {c.failing->second, false});
      const testsupport::ArmedFileSteps armed(failing);
      error = wardesk::SavedMapBytes(c.name, 2, grid, out);
      EXPECT_TRUE(failing.Fired());
    } else {
      error = wardesk::SavedMapBytes(c.name, 2, grid, out);
    }
    EXPECT_EQ(error, c.error);
    if (c.error == 0) {
      EXPECT_EQ(out, c.bytes);
    }
  }
}

}  // namespace
