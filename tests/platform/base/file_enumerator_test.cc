/*
 * Runs FileEnumerator over a small real tree in a temporary folder, with links that point outside
 * the tree and one dangling link. SetUp builds the tree. Walk calls Next until it returns an empty
 * path and keeps each result relative to the root. The tests check which kinds and depths are
 * listed, that links are neither followed nor listed, the FindInfo of a listed file, that
 * unreadable folders are skipped, and that a missing root yields nothing.
 */
#include "platform/base/file_enumerator.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/base/file_util.h"
#include "platform/base/scoped_temp_dir.h"

namespace cr_base {
namespace {

// root/
//   a.txt  empty/  sub/b.txt  sub/deeper/c.txt
//   link_to_file -> outside/secret.txt   link_to_dir -> outside/dir
//   sub/dangling -> /nonexistent
class FileEnumeratorTest : public testing::Test {
 protected:
  // The link targets live in a second temporary folder, so a followed link would show up as extra
  // names such as x.txt or secret.txt in the results.
  void SetUp() override {
    ASSERT_TRUE(root_dir_.CreateUniqueTempDir());
    ASSERT_TRUE(outside_dir_.CreateUniqueTempDir());
    root_ = root_dir_.path();
    ASSERT_TRUE(file_util::CreateDirectory(root_.Append("sub/deeper")));
    ASSERT_TRUE(file_util::CreateDirectory(root_.Append("empty")));
    ASSERT_TRUE(file_util::CreateDirectory(outside_dir_.path().Append("dir")));
    for (const char* name : {"a.txt", "sub/b.txt", "sub/deeper/c.txt"})
      Touch(root_.Append(name));
    Touch(outside_dir_.path().Append("secret.txt"));
    Touch(outside_dir_.path().Append("dir/x.txt"));
    Link(outside_dir_.path().Append("secret.txt"), root_.Append("link_to_file"));
    Link(outside_dir_.path().Append("dir"), root_.Append("link_to_dir"));
    Link(FilePath("/nonexistent"), root_.Append("sub/dangling"));
  }

  // An ASSERT inside a helper only returns from the helper, so a failed write does not stop SetUp
  // itself.
  static void Touch(const FilePath& path) { ASSERT_EQ(file_util::WriteFile(path, "x", 1), 1); }
  static void Link(const FilePath& target, const FilePath& link) {
    ASSERT_EQ(symlink(target.value().c_str(), link.value().c_str()), 0);
  }

  // The substr drops the root and its separator: "<root>/sub/b.txt" becomes "sub/b.txt". The
  // expected vectors fix the order of results as well as the set.
  std::vector<std::string> Walk(bool recursive, int types) {
    std::vector<std::string> found;
    FileEnumerator enumerator(root_, recursive, types);
    for (FilePath path = enumerator.Next(); !path.empty(); path = enumerator.Next())
      found.push_back(path.value().substr(root_.value().size() + 1));
    return found;
  }

  ScopedTempDir root_dir_;
  ScopedTempDir outside_dir_;
  FilePath root_;
};

// link_to_file, link_to_dir with x.txt behind it, and sub/dangling must all be absent.
TEST_F(FileEnumeratorTest, RecursiveFilesOnlyNeverFollowsLinks) {
  EXPECT_EQ(Walk(true, FileEnumerator::FILES),
            (std::vector<std::string>{"a.txt", "sub/b.txt", "sub/deeper/c.txt"}));
}

TEST_F(FileEnumeratorTest, TypesAndDepthAreHonoured) {
  EXPECT_EQ(Walk(false, FileEnumerator::FILES), (std::vector<std::string>{"a.txt"}));
  EXPECT_EQ(Walk(true, FileEnumerator::DIRECTORIES),
            (std::vector<std::string>{"empty", "sub", "sub/deeper"}));
  EXPECT_EQ(Walk(false, FileEnumerator::FILES | FileEnumerator::DIRECTORIES),
            (std::vector<std::string>{"a.txt", "empty", "sub"}));
}

// utimensat sets both access and modification time 31 days back, and FindInfo must report that
// exact time and a 31-day age.
TEST_F(FileEnumeratorTest, FindInfoCarriesNameAndModificationTime) {
  FilePath file = root_.Append("a.txt");
  Time old_time = Time::Now() - TimeDelta::FromDays(31);
  struct timespec times[2] = {old_time.ToFileTime(), old_time.ToFileTime()};
  ASSERT_EQ(utimensat(AT_FDCWD, file.value().c_str(), times, 0), 0);

  FileEnumerator enumerator(root_, false, FileEnumerator::FILES);
  ASSERT_EQ(enumerator.Next(), file);
  FileEnumerator::FindInfo info;
  enumerator.GetFindInfo(&info);
  EXPECT_EQ(info.filename, "a.txt");
  EXPECT_FALSE(FileEnumerator::IsDirectory(info));
  EXPECT_EQ(FileEnumerator::GetLastModifiedTime(info), old_time);
  EXPECT_EQ((Time::Now() - FileEnumerator::GetLastModifiedTime(info)).InDays(), 31);
}

// Root ignores permission bits, so the test is skipped there. The mode is restored before the
// check so the temporary folder can still be deleted if the check fails.
TEST_F(FileEnumeratorTest, UnreadableFoldersAreSkipped) {
  if (geteuid() == 0)
    GTEST_SKIP() << "root reads every folder";
  FilePath locked = root_.Append("locked");
  ASSERT_TRUE(file_util::CreateDirectory(locked));
  Touch(locked.Append("hidden.txt"));
  ASSERT_EQ(chmod(locked.value().c_str(), 0), 0);
  std::vector<std::string> found = Walk(true, FileEnumerator::FILES);
  chmod(locked.value().c_str(), 0700);
  EXPECT_EQ(found, (std::vector<std::string>{"a.txt", "sub/b.txt", "sub/deeper/c.txt"}));
}

// A second Next after the end still returns an empty path.
TEST_F(FileEnumeratorTest, MissingRootGivesNothing) {
  FileEnumerator enumerator(root_.Append("missing"), true, FileEnumerator::FILES);
  EXPECT_TRUE(enumerator.Next().empty());
  EXPECT_TRUE(enumerator.Next().empty());
}

}  // namespace
}  // namespace cr_base
