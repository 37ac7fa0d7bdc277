// The DOS attribute store on real files: every stored form the others write, the form
// this system writes byte for byte, other bits kept, and the FAT and no-xattr stores.
#include "fileio/dos_attributes.h"

#include <gtest/gtest.h>
#include <linux/magic.h>
#include <sys/mount.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>

#include "fileio/record_file.h"
#include "tests/fileio/fileio_test_support.h"

namespace {

using fileio::AttributeCalls;
using fileio_test::ThrownNumber;
using Blob = std::vector<std::uint8_t>;

Blob Text(std::string_view text) { return {text.begin(), text.end()}; }

// Samba's binary form built from its layout: NUL-ended hex text, align 2, version,
// align 4, union switch, align 4, the versioned record.
Blob SambaBlob(std::string_view hex, std::uint16_t version, std::uint32_t attrib) {
  Blob b(hex.begin(), hex.end());
  b.push_back(0);
  const auto align = [&](std::size_t n) {
    while (b.size() % n != 0) b.push_back(0);
  };
  const auto put16 = [&](std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  const auto put32 = [&](std::uint32_t v) {
    put16(v & 0xFFFF);
    put16(v >> 16);
  };
  const auto put64 = [&](std::uint64_t v) {
    put32(static_cast<std::uint32_t>(v));
    put32(static_cast<std::uint32_t>(v >> 32));
  };
  const std::uint64_t someTime = 0x01DA0102030405A0;
  align(2);
  put16(version);
  align(4);
  put16(version);
  align(4);
  switch (version) {
    case 1:  // attrib, ea_size, size, alloc_size, create_time, change_time
      put32(attrib), put32(0), put64(0), put64(0), put64(someTime), put64(someTime);
      break;
    case 3:  // valid_flags, attrib, ea_size, size, alloc_size, create_time, change_time
      put32(0x11), put32(attrib), put32(0), put64(0), put64(0), put64(someTime), put64(0);
      break;
    case 4:  // valid_flags, attrib, itime, create_time
      put32(0x51), put32(attrib), put64(someTime), put64(someTime);
      break;
    default:  // valid_flags, attrib, create_time (and any version the test makes up)
      put32(0x11), put32(attrib), put64(someTime);
      break;
  }
  return b;
}

class DosAttributes : public fileio_test::InTempDir {
 protected:
  void SetXattr(const std::string& name, const Blob& value) {
    ASSERT_EQ(setxattr(dir_.File(name).c_str(), "user.DOSATTRIB", value.data(), value.size(), 0),
              0);
  }
  Blob GetXattr(const std::string& name) {
    Blob value(256);
    const ssize_t n =
        getxattr(dir_.File(name).c_str(), "user.DOSATTRIB", value.data(), value.size());
    if (n < 0) return {};
    value.resize(static_cast<std::size_t>(n));
    return value;
  }
};

TEST(SambaBlobBuilder, MatchesTheVersion5BytesSambaWrites) {
  const Blob blob = SambaBlob("", 5, 0x22);
  ASSERT_EQ(blob.size(), 24u);
  EXPECT_EQ(Blob(blob.begin(), blob.begin() + 16),
            (Blob{0, 0, 5, 0, 5, 0, 0, 0, 0x11, 0, 0, 0, 0x22, 0, 0, 0}));
}

TEST_F(DosAttributes, ReadsEveryStoredForm) {
  const struct {
    const char* label;
    Blob value;
    std::uint8_t attributes;
  } cases[] = {
      {"hex", Text("0x2"), 0x02},
      {"hex and NUL (dosemu2)", Text(std::string("0x2\0", 4)), 0x02},
      {"archive and hidden", Text(std::string("0x22\0", 5)), 0x22},
      {"capital X", Text("0X2"), 0x02},
      {"archive only", Text("0x20"), 0x20},
      {"read-only hidden system", Text(std::string("0x7\0", 4)), 0x07},
      {"Samba 3.5 to 4.10 (v3)", SambaBlob("0x22", 3, 0x22), 0x22},
      {"Samba 4.11 to 4.16 (v4)", SambaBlob("", 4, 0x02), 0x02},
      {"Samba 4.17 on (v5)", SambaBlob("", 5, 0x22), 0x22},
      {"Samba v5 not hidden", SambaBlob("", 5, 0x20), 0x20},
      {"Samba v1", SambaBlob("", 1, 0x23), 0x23},
      {"Samba v2", SambaBlob("", 2, 0x06), 0x06},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    dir_.WriteFile("OW1.DOS", "");
    SetXattr("OW1.DOS", c.value);
    EXPECT_EQ(fileio::GetDosAttributes("ow1.dos"), c.attributes);
    EXPECT_EQ(fileio::IsHidden("OW1.DOS"), (c.attributes & 0x02) != 0);
  }
}

TEST_F(DosAttributes, FileWithoutStoredAttributesIsNotHidden) {
  dir_.WriteFile("OW1.DOS", "");
  EXPECT_EQ(fileio::GetDosAttributes("OW1.DOS"), 0);
  EXPECT_FALSE(fileio::IsHidden("OW1.DOS"));
}

// A Samba share with "map hidden" hides a file by its others-execute bit and stores no
// attribute, also on a file system that has user xattrs; where the attribute exists, it
// decides alone.
TEST_F(DosAttributes, OthersExecuteBitHidesAFileWithoutTheAttribute) {
  const struct {
    const char* label;
    mode_t mode;
    std::optional<Blob> stored;
    std::uint8_t attributes;
  } cases[] = {
      {"bit alone", 0641, std::nullopt, 0x02},
      {"neither", 0640, std::nullopt, 0x00},
      {"bit, attribute says archive only", 0641, Text(std::string("0x20\0", 5)), 0x20},
      {"bit, attribute says nothing", 0641, Text(std::string("0x0\0", 4)), 0x00},
      {"attribute hidden, no bit", 0640, Text(std::string("0x2\0", 4)), 0x02},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_EQ(unlink(dir_.File("OW1.DOS").c_str()) == 0 || errno == ENOENT, true);
    dir_.WriteFile("OW1.DOS", "");
    ASSERT_EQ(chmod(dir_.File("OW1.DOS").c_str(), c.mode), 0);
    if (c.stored) SetXattr("OW1.DOS", *c.stored);
    EXPECT_EQ(fileio::GetDosAttributes("OW1.DOS"), c.attributes);
    EXPECT_EQ(fileio::IsHidden("ow1.dos"), (c.attributes & 0x02) != 0);
  }
}

TEST_F(DosAttributes, DirectoryIsNeverHiddenByItsExecuteBits) {
  ASSERT_EQ(mkdir(dir_.File("SUB").c_str(), 0755), 0);
  EXPECT_FALSE(fileio::IsHidden("SUB"));
}

TEST_F(DosAttributes, ClearingHiddenOnAFileHiddenByTheBitStoresTheAttribute) {
  dir_.WriteFile("OW1.DOS", "");
  ASSERT_EQ(chmod(dir_.File("OW1.DOS").c_str(), 0641), 0);
  fileio::SetHidden("OW1.DOS", false);
  EXPECT_EQ(GetXattr("OW1.DOS"), Text(std::string("0x0\0", 4)));
  EXPECT_FALSE(fileio::IsHidden("OW1.DOS"));
}

TEST_F(DosAttributes, ValueOfNoKnownFormIsAnErrorNeverNotHidden) {
  for (const Blob& value :
       {Text("hidden"), Text("0x"), Blob{}, SambaBlob("", 9, 0x02), Blob{0, 0, 5, 0, 5, 0}}) {
    SCOPED_TRACE(testing::PrintToString(value));
    dir_.WriteFile("OW1.DOS", "");
    SetXattr("OW1.DOS", value);
    std::uint8_t attributes = 0;
    EXPECT_EQ(fileio::TryGetDosAttributes("OW1.DOS", attributes), 100);
    EXPECT_EQ(ThrownNumber([] { fileio::IsHidden("OW1.DOS"); }), 100);
  }
}

TEST_F(DosAttributes, WritesDosemuFormByteForByte) {
  dir_.WriteFile("OW1.DOS", "");
  fileio::SetHidden("ow1.dos", true);
  EXPECT_EQ(GetXattr("OW1.DOS"), Text(std::string("0x2\0", 4)));
  EXPECT_TRUE(fileio::IsHidden("OW1.DOS"));
  fileio::SetDosAttributes("OW1.DOS",
                           fileio::dosattr::kArchive);  // archive only, as before deleting
  EXPECT_EQ(GetXattr("OW1.DOS"), Text(std::string("0x20\0", 5)));
  EXPECT_FALSE(fileio::IsHidden("OW1.DOS"));
  fileio::SetDosAttributes("OW1.DOS", 0xFF);  // only the bits DOS programs may set
  EXPECT_EQ(GetXattr("OW1.DOS"), Text(std::string("0x27\0", 5)));
}

TEST_F(DosAttributes, SetHiddenKeepsTheOtherBits) {
  const struct {
    Blob before;
    bool hidden;
    std::string after;
  } cases[] = {
      {Text(std::string("0x21\0", 5)), true, std::string("0x23\0", 5)},
      {Text("0x27"), false, std::string("0x25\0", 5)},
      {SambaBlob("", 5, 0x20), true, std::string("0x22\0", 5)},
      {SambaBlob("0x5", 3, 0x5), false, std::string("0x5\0", 4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.after);
    dir_.WriteFile("OW1.DOS", "");
    SetXattr("OW1.DOS", c.before);
    fileio::SetHidden("OW1.DOS", c.hidden);
    EXPECT_EQ(GetXattr("OW1.DOS"), Text(c.after));
  }
}

TEST_F(DosAttributes, MissingFileIsAnError) {
  EXPECT_EQ(ThrownNumber([] { fileio::IsHidden("OW1.DOS"); }), 2);
  EXPECT_EQ(ThrownNumber([] { fileio::SetHidden("OW1.DOS", true); }), 2);
  EXPECT_EQ(ThrownNumber([] { fileio::SetHidden("NODIR\\OW1.DOS", true); }), 3);
}

// ---- The FAT store, through stand-in system calls (this kernel has no vfat).

struct FakeFat {
  static inline std::uint32_t attributes = 0;
  static inline bool ignoreSets = false;
  static inline int setErrno = 0;
  static inline int xattrCalls = 0;
};

AttributeCalls FatCalls() {
  FakeFat::attributes = 0;
  FakeFat::ignoreSets = false;
  FakeFat::setErrno = 0;
  FakeFat::xattrCalls = 0;
  AttributeCalls calls = fileio::HostAttributeCalls();
  calls.statFileSystem = [](const char*, struct statfs* info) {
    *info = {};
    info->f_type = MSDOS_SUPER_MAGIC;
    return 0;
  };
  calls.getFatAttributes = [](const char*, std::uint32_t* a) {
    *a = FakeFat::attributes;
    return 0;
  };
  calls.setFatAttributes = [](const char*, std::uint32_t a) {
    if (FakeFat::setErrno != 0) {
      errno = FakeFat::setErrno;
      return -1;
    }
    if (!FakeFat::ignoreSets) FakeFat::attributes = a;
    return 0;
  };
  calls.getXattr = [](const char*, const char*, void*, std::size_t) -> ssize_t {
    ++FakeFat::xattrCalls;
    errno = ENODATA;
    return -1;
  };
  calls.setXattr = [](const char*, const char*, const void*, std::size_t, int) {
    ++FakeFat::xattrCalls;
    return 0;
  };
  return calls;
}

TEST(FatStore, UsesTheFatAttributeByteAndKeepsItsOtherBits) {
  const AttributeCalls calls = FatCalls();
  FakeFat::attributes = 0x21;
  std::uint8_t attributes = 0;
  ASSERT_EQ(fileio::ReadDosAttributes(calls, "OW1.DOS", attributes), 0);
  EXPECT_EQ(attributes, 0x21);
  EXPECT_EQ(fileio::WriteDosAttributes(calls, "OW1.DOS", 0x23), 0);
  EXPECT_EQ(FakeFat::attributes, 0x23u);

  FakeFat::attributes = 0x10 | 0x02;  // a directory's byte: its directory bit stays
  EXPECT_EQ(fileio::WriteDosAttributes(calls, "SUB", 0x20), 0);
  EXPECT_EQ(FakeFat::attributes, 0x30u);
  EXPECT_EQ(FakeFat::xattrCalls, 0);
}

TEST(FatStore, FailedOrIgnoredSetIsReported) {
  AttributeCalls calls = FatCalls();
  FakeFat::setErrno = EPERM;
  EXPECT_EQ(fileio::WriteDosAttributes(calls, "OW1.DOS", 0x02), 5);
  FakeFat::setErrno = EROFS;
  EXPECT_EQ(fileio::WriteDosAttributes(calls, "OW1.DOS", 0x02), 150);
  FakeFat::setErrno = 0;
  FakeFat::ignoreSets = true;
  EXPECT_EQ(fileio::WriteDosAttributes(calls, "OW1.DOS", 0x02), 5);
}

// ---- Without user xattrs: the others-execute bit stands for hidden.

AttributeCalls NoXattrCalls() {
  AttributeCalls calls = fileio::HostAttributeCalls();
  calls.getXattr = [](const char*, const char*, void*, std::size_t) -> ssize_t {
    errno = EOPNOTSUPP;
    return -1;
  };
  calls.setXattr = [](const char*, const char*, const void*, std::size_t, int) {
    errno = ENOTSUP;
    return -1;
  };
  return calls;
}

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0);
  return st.st_mode & 07777;
}

TEST_F(DosAttributes, WithoutXattrsTheOthersExecuteBitIsHidden) {
  const AttributeCalls calls = NoXattrCalls();
  dir_.WriteFile("OW1.DOS", "");
  const std::string path = dir_.File("OW1.DOS");
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  std::uint8_t attributes = 0xFF;
  ASSERT_EQ(fileio::ReadDosAttributes(calls, path, attributes), 0);
  EXPECT_EQ(attributes, 0);
  ASSERT_EQ(fileio::WriteDosAttributes(calls, path, 0x22), 0);
  EXPECT_EQ(ModeOf(path), 0641u);
  ASSERT_EQ(fileio::ReadDosAttributes(calls, path, attributes), 0);
  EXPECT_EQ(attributes, 0x02);
  ASSERT_EQ(fileio::WriteDosAttributes(calls, path, 0x20), 0);
  EXPECT_EQ(ModeOf(path), 0640u);

  ASSERT_EQ(mkdir(dir_.File("SUB").c_str(), 0755), 0);
  EXPECT_EQ(fileio::WriteDosAttributes(calls, dir_.File("SUB"), 0x02), 5);
}

TEST_F(DosAttributes, XattrThatDoesNotStickIsReported) {
  AttributeCalls calls = fileio::HostAttributeCalls();
  calls.setXattr = [](const char*, const char*, const void*, std::size_t, int) { return 0; };
  dir_.WriteFile("OW1.DOS", "");
  EXPECT_EQ(fileio::WriteDosAttributes(calls, dir_.File("OW1.DOS"), 0x02), 5);
}

// ---- Real file systems where this machine lets the test mount them.

// Mounts a file system on a fresh directory for one test, unmounting it at the end.
class ScopedMount {
 public:
  explicit ScopedMount(std::string point) : point_(std::move(point)) {}
  ~ScopedMount() {
    if (mounted_) umount2(point_.c_str(), MNT_DETACH);
  }
  ScopedMount(const ScopedMount&) = delete;
  ScopedMount& operator=(const ScopedMount&) = delete;
  bool Mount(const std::string& command) {
    mounted_ = std::system(command.c_str()) == 0;
    return mounted_;
  }

 private:
  std::string point_;
  bool mounted_ = false;
};

TEST_F(DosAttributes, RamfsHasNoUserXattrsSoTheModeBitCarriesHidden) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting needs root";
  ASSERT_EQ(mkdir(dir_.File("ram").c_str(), 0755), 0);
  ScopedMount mount(dir_.File("ram"));
  if (!mount.Mount("mount -t ramfs ramfs '" + dir_.File("ram") + "' 2>/dev/null")) {
    GTEST_SKIP() << "ramfs cannot be mounted here";
  }
  fileio::RecordFile::Create("RAM\\OW1.DOS", 1).Close();
  const std::string path = dir_.File("ram/OW1.DOS");
  ASSERT_LT(getxattr(path.c_str(), "user.DOSATTRIB", nullptr, 0), 0);
  ASSERT_EQ(errno, EOPNOTSUPP);

  fileio::SetHidden("RAM\\OW1.DOS", true);
  EXPECT_NE(ModeOf(path) & S_IXOTH, 0u);
  EXPECT_TRUE(fileio::IsHidden("ram\\ow1.dos"));
  fileio::SetHidden("RAM\\OW1.DOS", false);
  EXPECT_EQ(ModeOf(path) & S_IXOTH, 0u);
  EXPECT_FALSE(fileio::IsHidden("RAM\\OW1.DOS"));
}

TEST_F(DosAttributes, FatImageKeepsHiddenInItsAttributeByte) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting needs root";
  const std::string image = dir_.File("fat.img");
  if (std::system(("truncate -s 2M '" + image + "' && mkfs.vfat '" + image + "' >/dev/null 2>&1")
                      .c_str()) != 0) {
    GTEST_SKIP() << "mkfs.vfat is not installed";
  }
  ASSERT_EQ(mkdir(dir_.File("fat").c_str(), 0755), 0);
  ScopedMount mount(dir_.File("fat"));
  if (!mount.Mount("mount -o loop '" + image + "' '" + dir_.File("fat") + "' 2>/dev/null")) {
    GTEST_SKIP() << "this kernel cannot mount a FAT image";
  }
  fileio::RecordFile::Create("FAT\\OW1.DOS", 1).Close();
  EXPECT_FALSE(fileio::IsHidden("FAT\\OW1.DOS"));
  fileio::SetHidden("FAT\\OW1.DOS", true);
  EXPECT_TRUE(fileio::IsHidden("fat\\ow1.dos"));
  EXPECT_EQ(fileio::GetDosAttributes("FAT\\OW1.DOS") & fileio::dosattr::kArchive,
            fileio::dosattr::kArchive)
      << "a new FAT file carries the archive bit, and setting hidden keeps it";
}

}  // namespace
