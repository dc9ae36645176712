/*
 * Tests file_util on real files in a fresh temporary folder for each test. It covers atomic
 * replacement and its failure, creating folders with a mode, size-limited reads, recursive
 * deletion next to links, and file info through a link. Path builds names inside the folder.
 * ModeOf reads permission bits and gives 0 when stat fails.
 */
#include "platform/base/file_util.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/base/file_enumerator.h"
#include "platform/base/scoped_temp_dir.h"

namespace file_util {
namespace {

using cr_base::FileEnumerator;

class FileUtilTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(temp_dir_.CreateUniqueTempDir()); }

  FilePath Path(const std::string& relative) const { return temp_dir_.path().Append(relative); }

  // The mask 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type
  // bits. A failed stat gives 0, so a missing file never matches an expected mode.
  static mode_t ModeOf(const FilePath& path) {
    struct stat st;
    return stat(path.value().c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
  }

  cr_base::ScopedTempDir temp_dir_;
};

// The old file is 0644, so reading 0600 afterwards shows that the given mode wins over the
// replaced file's mode.
TEST_F(FileUtilTest, WriteFileAtomicallyReplacesWithTheGivenMode) {
  FilePath settings = Path("VeDurAzazozEzavuv.ini");
  ASSERT_EQ(WriteFile(settings, "old", 3), 3);
  chmod(settings.value().c_str(), 0644);
  ASSERT_TRUE(WriteFileAtomically(settings, "new contents", 0600));
  std::string contents;
  ASSERT_TRUE(ReadFileToString(settings, &contents));
  EXPECT_EQ(contents, "new contents");
  EXPECT_EQ(ModeOf(settings), 0600u);

  // Only the file itself is in the folder: no temporary left behind.
  FileEnumerator files(temp_dir_.path(), false, FileEnumerator::FILES);
  EXPECT_EQ(files.Next(), settings);
  EXPECT_TRUE(files.Next().empty());
}

// A 16-byte RLIMIT_FSIZE makes the 4096-byte write fail. SIGXFSZ is ignored so the write returns
// an error instead of killing the process. Both are restored before any check so later tests run
// with the full limit. The old contents must survive, and no second file may remain.
TEST_F(FileUtilTest, FailedAtomicWriteLeavesTheOldFileIntact) {
  FilePath settings = Path("settings.ini");
  ASSERT_TRUE(WriteFileAtomically(settings, "precious", 0600));

  // A file size limit makes the write fail midway, even for root.
  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  sighandler_t old_handler = signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 16;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  bool written = WriteFileAtomically(settings, std::string(4096, 'x'), 0600);
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, old_handler);

  EXPECT_FALSE(written);
  std::string contents;
  ASSERT_TRUE(ReadFileToString(settings, &contents));
  EXPECT_EQ(contents, "precious");
  FileEnumerator files(temp_dir_.path(), false, FileEnumerator::FILES);
  EXPECT_EQ(files.Next(), settings);
  EXPECT_TRUE(files.Next().empty());

  // A folder that does not exist cannot take the file either.
  EXPECT_FALSE(WriteFileAtomically(Path("missing/settings.ini"), "x", 0600));
}

// Parents get the same mode, an existing folder counts as success, and a file in the way fails,
// whether the file is the target itself or sits below it.
TEST_F(FileUtilTest, CreateDirectoryMakesParentsWithTheMode) {
  FilePath deep = Path("a/b/c");
  EXPECT_TRUE(CreateDirectory(deep, 0700));
  EXPECT_TRUE(DirectoryExists(deep));
  EXPECT_EQ(ModeOf(Path("a")), 0700u);
  EXPECT_EQ(ModeOf(deep), 0700u);
  EXPECT_TRUE(CreateDirectory(deep));  // exists already

  ASSERT_EQ(WriteFile(Path("file"), "x", 1), 1);
  EXPECT_FALSE(CreateDirectory(Path("file")));
  EXPECT_FALSE(CreateDirectory(Path("file/sub")));
}

// The limit is inclusive: 10 bytes pass with a limit of 10 and fail with 9. A null output only
// checks that the file can be read. contents is empty after the failed reads, and a folder cannot
// be read as a file.
TEST_F(FileUtilTest, ReadFileToStringHonoursTheSizeLimit) {
  FilePath file = Path("data");
  ASSERT_EQ(WriteFile(file, "0123456789", 10), 10);
  std::string contents;
  EXPECT_TRUE(ReadFileToString(file, &contents, 10));
  EXPECT_EQ(contents, "0123456789");
  EXPECT_FALSE(ReadFileToString(file, &contents, 9));
  EXPECT_TRUE(ReadFileToString(file, nullptr));
  EXPECT_FALSE(ReadFileToString(Path("missing"), &contents));
  EXPECT_TRUE(contents.empty());
  EXPECT_FALSE(ReadFileToString(temp_dir_.path(), &contents));
}

// The link inside the tree is removed while its target outside is kept. A non-recursive delete
// refuses a non-empty folder, and deleting a path that is already gone counts as success.
TEST_F(FileUtilTest, RecursiveDeleteRemovesLinksWithoutFollowingThem) {
  cr_base::ScopedTempDir outside;
  ASSERT_TRUE(outside.CreateUniqueTempDir());
  FilePath kept = outside.path().Append("kept.txt");
  ASSERT_EQ(WriteFile(kept, "x", 1), 1);

  FilePath tree = Path("tree");
  ASSERT_TRUE(CreateDirectory(tree.Append("sub")));
  ASSERT_EQ(symlink(outside.path().value().c_str(), tree.Append("sub/link").value().c_str()), 0);
  EXPECT_TRUE(IsLink(tree.Append("sub/link")));
  EXPECT_FALSE(Delete(tree, false));  // not empty
  EXPECT_TRUE(Delete(tree, true));
  EXPECT_FALSE(PathExists(tree));
  EXPECT_TRUE(PathExists(kept));
  EXPECT_TRUE(Delete(tree, true));  // gone already
}

// GetFileInfo on the link reports it as a link yet gives the target's size, 3. NormalizeFilePath
// resolves the link to the same real path as the file, and fails for a missing path.
TEST_F(FileUtilTest, FileInfoAndNormalizedPath) {
  FilePath file = Path("f");
  ASSERT_EQ(WriteFile(file, "abc", 3), 3);
  ASSERT_EQ(symlink(file.value().c_str(), Path("l").value().c_str()), 0);
  FileInfo info;
  ASSERT_TRUE(GetFileInfo(Path("l"), &info));
  EXPECT_EQ(info.size, 3);
  EXPECT_FALSE(info.is_directory);
  EXPECT_TRUE(info.is_symbolic_link);
  FilePath real;
  ASSERT_TRUE(NormalizeFilePath(Path("l"), &real));
  FilePath real_file;
  ASSERT_TRUE(NormalizeFilePath(file, &real_file));
  EXPECT_EQ(real, real_file);
  EXPECT_FALSE(NormalizeFilePath(Path("missing"), &real));
}

}  // namespace
}  // namespace file_util
