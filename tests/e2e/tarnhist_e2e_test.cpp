// The real gridsplit and tarnhist through a pipe: the split's saves are listed, the map's
// deletion is undone, and undone once more it is refused, the map having come back since.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/tmux_harness.h"
#include "tests/maps/map_fixtures.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::RunPiped;

TEST(TarnhistE2e, ListsTheSplitAndUndoesTheMapsDeletion) {
  testsupport::TempDir dir;
  const auto map = maps::testing::PatternBytes(3750, 3);
  dir.WriteFile("A.MAP", map);
  const std::string cd = "cd '" + dir.Path() + "' && ";
  int status = 0;
  RunPiped(cd + TARN_GRIDSPLIT, &status);
  ASSERT_EQ(status, 0);
  ASSERT_FALSE(dir.Exists("A.MAP"));

  const std::string list = RunPiped(std::string(TARN_TARNHIST) + " '" + dir.Path() + "'", &status);
  ASSERT_EQ(status, 0) << list;
  const std::size_t deleted =
      list.find("gridsplit  Delete A.MAP, split into its level files\n    A.MAP: deleted (3750 bytes)\n");
  const std::size_t made = list.find("gridsplit  Make A.MP1 from A.MAP\n    A.MP1: made new (750 bytes)\n");
  ASSERT_NE(deleted, std::string::npos) << list;
  ASSERT_NE(made, std::string::npos) << list;
  EXPECT_LT(deleted, made) << "newest first:\n" << list;
  EXPECT_EQ(list.rfind("6  ", 0), 0u) << list;  // five level files and the deletion

  const std::string undo = RunPiped(cd + TARN_TARNHIST + " undo 6", &status);
  EXPECT_EQ(status, 0) << undo;
  EXPECT_EQ(undo, "Undid save 6 as save 7.\n");
  EXPECT_EQ(dir.ReadFile("A.MAP"), map);

  const std::string again = RunPiped(cd + TARN_TARNHIST + " undo 6 2>&1", &status);
  EXPECT_EQ(status, 5) << again;
  EXPECT_EQ(again, "Save 6 cannot be undone: A.MAP has been made again since.\n");
}

}  // namespace
