/*
 * Checks FilePath's string operations on POSIX paths: splitting into folder, base name and
 * extension, appending, replacing an extension, the parent test, the absolute test and the round
 * trip through wide strings. None of it touches the disk.
 */
#include "platform/base/file_path.h"

#include <gtest/gtest.h>

namespace cr_base {
namespace {

// Each field holds the expected result of one accessor for the path; PrintTo makes failure
// messages show just the path.
struct PathPartsCase {
  const char* path;
  const char* dir_name;
  const char* base_name;
  const char* extension;
  const char* without_extension;

  friend void PrintTo(const PathPartsCase& c, std::ostream* os) { *os << c.path; }
};

class FilePathPartsTest : public testing::TestWithParam<PathPartsCase> {};

TEST_P(FilePathPartsTest, SplitsThePath) {
  const PathPartsCase& c = GetParam();
  FilePath path(c.path);
  EXPECT_EQ(path.DirName().value(), c.dir_name);
  EXPECT_EQ(path.BaseName().value(), c.base_name);
  EXPECT_EQ(path.Extension(), c.extension);
  EXPECT_EQ(path.RemoveExtension().value(), c.without_extension);
}

// A trailing separator is ignored by DirName and BaseName, yet RemoveExtension returns "/a/b/"
// unchanged. A leading-dot name such as ".bashrc" has no extension. Only the last dot counts, so
// "arc.tar.gz" gives ".gz". A dot in a folder name such as "a.b/c" gives no extension. "/" is both
// its own folder and its own base name.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilePathPartsTest,
    testing::Values(PathPartsCase{"/a/b/c.txt", "/a/b", "c.txt", ".txt", "/a/b/c"},
                    PathPartsCase{"/a/b/", "/a", "b", "", "/a/b/"},
                    PathPartsCase{"c", ".", "c", "", "c"},
                    PathPartsCase{"/", "/", "/", "", "/"},
                    PathPartsCase{"/top", "/", "top", "", "/top"},
                    PathPartsCase{"a.b/c", "a.b", "c", "", "a.b/c"},
                    PathPartsCase{"/x/.bashrc", "/x", ".bashrc", "", "/x/.bashrc"},
                    PathPartsCase{"/x/arc.tar.gz", "/x", "arc.tar.gz", ".gz", "/x/arc.tar"},
                    PathPartsCase{"/x/..", "/x", "..", "", "/x/.."}));

// Append never doubles a separator, drops a leading ".", and changes nothing when given an empty
// name.
TEST(FilePathTest, AppendAddsOneSeparator) {
  EXPECT_EQ(FilePath("/a").Append("b").value(), "/a/b");
  EXPECT_EQ(FilePath("/a/").Append("b").value(), "/a/b");
  EXPECT_EQ(FilePath("/").Append("b").value(), "/b");
  EXPECT_EQ(FilePath(".").Append("b").value(), "b");
  EXPECT_EQ(FilePath("/a").Append("").value(), "/a");
  EXPECT_EQ(FilePath("/a").Append(FilePath("b/c")).value(), "/a/b/c");
  EXPECT_EQ(FilePath("/x/panel.ini").ReplaceExtension("bak").value(), "/x/panel.bak");
}

// A shared prefix is not enough: "/a" is not the parent of "/ab", and a path is not its own parent
// even with a trailing slash.
TEST(FilePathTest, IsParentNeedsAFolderBoundary) {
  EXPECT_TRUE(FilePath("/a").IsParent(FilePath("/a/b")));
  EXPECT_TRUE(FilePath("/a/").IsParent(FilePath("/a/b/c")));
  EXPECT_TRUE(FilePath("/").IsParent(FilePath("/a")));
  EXPECT_FALSE(FilePath("/a").IsParent(FilePath("/ab")));
  EXPECT_FALSE(FilePath("/a").IsParent(FilePath("/a")));
  EXPECT_FALSE(FilePath("/a").IsParent(FilePath("/a/")));
  EXPECT_TRUE(FilePath("/a").IsAbsolute());
  EXPECT_FALSE(FilePath("a").IsAbsolute());
}

// The UTF-8 bytes of the name become one wide character, and converting back gives an equal path.
TEST(FilePathTest, WideRoundTrip) {
  FilePath path("/home/\xE5\xBC\xA0/TARNWICK");
  EXPECT_EQ(path.ToWStringHack(), L"/home/\u5F20/TARNWICK");
  EXPECT_EQ(FilePath::FromWStringHack(path.ToWStringHack()), path);
}

}  // namespace
}  // namespace cr_base
