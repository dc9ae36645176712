/*
 * Checks that os::ReadRegularFile returns bytes only for a regular file no larger than the limit,
 * and a status giving the reason for anything else. The fixture fills a fresh temporary folder
 * with one entry of each kind a path can name: small, empty, at-limit and over-limit files, a
 * folder, a fifo and three symlinks. A table of cases then reads each path under a link policy and
 * compares the status and, where given, the bytes.
 */
#include "platform/os/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/scoped_temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Status = os::RegularFileRead::Status;
using os::LinkPolicy;

// At this size "limit" holds exactly 64 bytes and "large" holds 65, so the boundary is tested on
// both sides.
constexpr size_t kLimit = 64;

// One folder holding each kind of thing a path can name.
class RegularFileTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.CreateUniqueTempDir());
    Write("small", "bytes");
    Write("empty", "");
    Write("limit", std::string(kLimit, 'l'));
    Write("large", std::string(kLimit + 1, 'x'));
    fs::create_directory(Path("folder"));
    ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
    fs::create_symlink(Path("small"), Path("link"));
    // /dev/zero is a character device whose reads never end, so a read that followed this link as
    // if it were a file would not stop.
    fs::create_symlink("/dev/zero", Path("zero"));
    // The target "nowhere" is never created, so this link always dangles.
    fs::create_symlink(Path("nowhere"), Path("dangling"));
  }

  std::string Path(const std::string& name) const { return temp_.path().value() + "/" + name; }
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }

  cr_base::ScopedTempDir temp_;
};

// A null `bytes` skips the byte check; "limit" uses it because its 64 bytes are checked by size
// after the loop.
struct Case {
  const char* name;
  LinkPolicy links;
  Status status;
  const char* bytes;
};

TEST_F(RegularFileTest, ReadsOnlyRegularFilesWithinTheLimit) {
  const Case cases[] = {
      {"small", LinkPolicy::kNoFollow, Status::kOk, "bytes"},
      {"empty", LinkPolicy::kNoFollow, Status::kOk, ""},
      {"limit", LinkPolicy::kNoFollow, Status::kOk, nullptr},
      {"large", LinkPolicy::kNoFollow, Status::kTooLarge, ""},
      {"missing", LinkPolicy::kNoFollow, Status::kMissing, ""},
      {"missing/below", LinkPolicy::kNoFollow, Status::kMissing, ""},
      {"small/below", LinkPolicy::kNoFollow, Status::kMissing, ""},
      {"folder", LinkPolicy::kFollow, Status::kNotRegular, ""},
      {"fifo", LinkPolicy::kFollow, Status::kNotRegular, ""},  // must not wait for a writer
      {"link", LinkPolicy::kFollow, Status::kOk, "bytes"},
      {"link", LinkPolicy::kNoFollow, Status::kNotRegular, ""},
      {"zero", LinkPolicy::kFollow, Status::kNotRegular, ""},  // must not read forever
      {"zero", LinkPolicy::kNoFollow, Status::kNotRegular, ""},
      {"dangling", LinkPolicy::kFollow, Status::kMissing, ""},
      {"dangling", LinkPolicy::kNoFollow, Status::kNotRegular, ""},
  };
  for (const Case& c : cases) {
    const os::RegularFileRead read = os::ReadRegularFile(cr_base::FilePath(Path(c.name)), kLimit,
                                                         c.links);
    // Describe() is streamed so a failure shows the reader's own account next to the case name.
    EXPECT_EQ(read.status, c.status) << c.name << ": " << read.Describe();
    if (c.bytes) {
      EXPECT_EQ(read.bytes, c.bytes) << c.name;
    }
  }
  // A file exactly at the limit is read whole, so the returned size equals kLimit rather than
  // being cut short.
  EXPECT_EQ(os::ReadRegularFile(cr_base::FilePath(Path("limit")), kLimit, LinkPolicy::kNoFollow)
                .bytes.size(),
            kLimit);
}

TEST_F(RegularFileTest, AFileWithoutReadPermissionIsUnreadable) {
  // Root ignores permission bits, so chmod 0 would leave the file readable and the expectation
  // would fail.
  if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
  ASSERT_EQ(chmod(Path("small").c_str(), 0), 0);
  const os::RegularFileRead read =
      os::ReadRegularFile(cr_base::FilePath(Path("small")), kLimit, LinkPolicy::kNoFollow);
  EXPECT_EQ(read.status, Status::kUnreadable);
  // "ermission" matches both "Permission" and "permission".
  EXPECT_NE(read.Describe().find("ermission"), std::string::npos) << read.Describe();
}

}  // namespace
