// Names that are not regular files (a FIFO, a socket, a device reached through a
// symlink): every open of the layer refuses them at once with access denied, as DOS
// refuses to open a directory as a file, and never waits.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <functional>

#include "fileio/file_ops.h"
#include "fileio/record_file.h"
#include "fileio/text_file.h"
#include "tests/fileio/fileio_test_support.h"

namespace {

using fileio::RecordFile;
using fileio::TextReader;
using fileio::TextWriter;
using fileio_test::ThrownNumber;

class NotAFile : public fileio_test::InTempDir {
 protected:
  void SetUp() override {
    ASSERT_EQ(mkfifo(dir_.File("CONTROL.TN").c_str(), 0644), 0);
    // Both ends held open: an open that does not look at the kind of file succeeds at
    // once instead of waiting, so a missing refusal fails the test rather than hanging it.
    fifoHolder_ = open(dir_.File("CONTROL.TN").c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(fifoHolder_, 0);

    socket_ = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socket_, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = dir_.File("SHIP.TN");
    ASSERT_LT(socketPath.size(), sizeof(address.sun_path));
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);

    ASSERT_EQ(symlink("/dev/null", dir_.File("FRONTIER.TN").c_str()), 0);
  }
  void TearDown() override {
    close(fifoHolder_);
    close(socket_);
  }

  int fifoHolder_ = -1;
  int socket_ = -1;
};

TEST_F(NotAFile, EveryOpenRefusesWithAccessDenied) {
  const struct {
    const char* what;
    std::function<int(const std::string&)> open;
  } opens[] = {
      {"record file for reading",
       [](const std::string& name) {
         RecordFile file;
         return RecordFile::TryOpen(name, 43, RecordFile::Access::kReadOnly, file);
       }},
      {"record file for update",
       [](const std::string& name) {
         RecordFile file;
         return RecordFile::TryOpen(name, 43, RecordFile::Access::kReadWrite, file);
       }},
      {"record file created",
       [](const std::string& name) {
         RecordFile file;
         return RecordFile::TryCreate(name, 43, file);
       }},
      {"text read",
       [](const std::string& name) {
         TextReader reader;
         return TextReader::TryOpen(name, reader);
       }},
      {"text created",
       [](const std::string& name) {
         TextWriter writer;
         return TextWriter::TryCreate(name, writer);
       }},
      {"text appended",
       [](const std::string& name) {
         TextWriter writer;
         return TextWriter::TryAppend(name, writer);
       }},
      {"size", [](const std::string& name) { return ThrownNumber([&] { fileio::FileSizeIn128(name); }); }},
      {"replaced",
       [](const std::string& name) {
         return ThrownNumber([&] { fileio::ReplaceFileAtomically(name, std::vector<std::uint8_t>(43, 1)); });
       }},
  };
  for (const char* name : {"control.tn", "SHIP.TN", "FRONTIER.TN"}) {
    for (const auto& o : opens) EXPECT_EQ(o.open(name), 5) << o.what << " " << name;
    EXPECT_FALSE(fileio::FileExists(name)) << name;
  }
  struct stat st {};
  ASSERT_EQ(lstat(dir_.File("FRONTIER.TN").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link to the device is left as it was";
  ASSERT_EQ(stat(dir_.File("CONTROL.TN").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(NotAFile, AFifoWithoutAnyWriterIsRefusedAtOnce) {
  close(fifoHolder_);  // nobody at the other end: a plain open would wait for good
  fifoHolder_ = -1;
  alarm(20);  // a wait ends the test program instead of hanging it
  TextReader reader;
  EXPECT_EQ(TextReader::TryOpen("CONTROL.TN", reader), 5);
  RecordFile file;
  EXPECT_EQ(RecordFile::TryOpen("CONTROL.TN", 43, RecordFile::Access::kReadWrite, file), 5);
  EXPECT_FALSE(fileio::FileExists("CONTROL.TN"));
  alarm(0);
}

}  // namespace
