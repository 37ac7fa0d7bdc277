// The errno table, row by row, and ENOENT telling a missing file from a missing directory.
#include "fileio/run_time_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "tests/fileio/fileio_test_support.h"

namespace {

using fileio::IoDirection;
using fileio::RunTimeErrorFromErrno;

struct ErrnoCase {
  int err;
  int onOpen;
  int onRead;
  int onWrite;
};

TEST(RunTimeErrorFromErrno, MapsEveryErrnoOfTheTable) {
  const ErrnoCase cases[] = {
      {ENOENT, 2, 2, 2},
      {ENOTDIR, 3, 3, 3},
      {ENAMETOOLONG, 3, 3, 3},
      {EMFILE, 4, 4, 4},
      {ENFILE, 4, 4, 4},
      {EACCES, 5, 5, 5},
      {EPERM, 5, 5, 5},
      {EEXIST, 5, 5, 5},
      {ENOTEMPTY, 5, 5, 5},
      {EBUSY, 5, 5, 5},
      {EISDIR, 5, 5, 5},
      {ETXTBSY, 5, 5, 5},
      {EBADF, 6, 6, 6},
      {EXDEV, 17, 17, 17},
      {EIO, 100, 100, 101},
      {ENOSPC, 101, 101, 101},
      {EDQUOT, 101, 101, 101},
      {EFBIG, 101, 101, 101},
      {EROFS, 150, 150, 150},
      {ENXIO, 152, 152, 152},
      {ENODEV, 152, 152, 152},
      {ENOMEDIUM, 152, 152, 152},
      // Not in the table: the step's own complaint, never the raw errno.
      {ELOOP, 5, 100, 101},
  };
  for (const ErrnoCase& c : cases) {
    SCOPED_TRACE(std::strerror(c.err));
    EXPECT_EQ(RunTimeErrorFromErrno(c.err, IoDirection::kOpen), c.onOpen);
    EXPECT_EQ(RunTimeErrorFromErrno(c.err, IoDirection::kRead), c.onRead);
    EXPECT_EQ(RunTimeErrorFromErrno(c.err, IoDirection::kWrite), c.onWrite);
  }
}

class NotFound : public fileio_test::InTempDir {};

TEST_F(NotFound, IsPathNotFoundWhenTheParentDirectoryIsMissing) {
  dir_.WriteFile("plain", "x");
  EXPECT_EQ(RunTimeErrorFromErrno(ENOENT, IoDirection::kOpen, dir_.File("missing.tn")), 2);
  EXPECT_EQ(RunTimeErrorFromErrno(ENOENT, IoDirection::kOpen, "missing.tn"), 2);
  EXPECT_EQ(RunTimeErrorFromErrno(ENOENT, IoDirection::kOpen, dir_.File("nodir/x.tn")), 3);
  EXPECT_EQ(RunTimeErrorFromErrno(ENOENT, IoDirection::kOpen, "nodir/x.tn"), 3);
  EXPECT_EQ(RunTimeErrorFromErrno(ENOENT, IoDirection::kOpen, "plain/x.tn"), 3);
}

}  // namespace
