// The reset that starts every program run: what one run left in the file layer (a drive
// map, a missed drive, a remembered directory listing) is gone for the next.
#include "fileio/file_layer_state.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdio>

#include "fileio/dos_path.h"
#include "tests/fileio/fileio_test_support.h"

namespace {

using FileLayerState = fileio_test::InTempDir;

TEST_F(FileLayerState, ResetForgetsTheDriveMapTheMissedDriveAndTheListings) {
  dir_.WriteFile("ship.tn", "x");
  fileio::DriveMap map;
  ASSERT_TRUE(fileio::AddDriveMapping("C:=" + dir_.Path(), map));
  fileio::SetDriveMap(map);
  EXPECT_EQ(fileio::ResolveDosPath("Q:\\SHIP.TN").error, 3);
  EXPECT_EQ(fileio::ResolveDosPath("SHIP.TN").hostPath, "ship.tn");

  // The file is renamed behind the layer's back and the directory keeps its time stamp,
  // so the remembered listing still names the old file.
  struct stat before {};
  ASSERT_EQ(stat(".", &before), 0);
  ASSERT_EQ(std::rename("ship.tn", "Ship.tn"), 0);
  const timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(utimensat(AT_FDCWD, ".", times, 0), 0);
  ASSERT_EQ(fileio::ResolveDosPath("SHIP.TN").hostPath, "ship.tn") << "the listing was not remembered";

  fileio::ResetFileLayerState();

  EXPECT_TRUE(fileio::CurrentDriveMap().drives.empty());
  EXPECT_FALSE(fileio::MissedDrive().has_value());
  EXPECT_EQ(fileio::ResolveDosPath("SHIP.TN").hostPath, "Ship.tn");
  EXPECT_EQ(fileio::ResolveDosPath("C:\\SHIP.TN").error, 3);
  EXPECT_EQ(fileio::MissedDrive(), 'C');
}

}  // namespace
