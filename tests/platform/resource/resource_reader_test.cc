#include "platform/resource/resource_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/base/scoped_temp_dir.h"
#include "zip_test_util.h"

namespace {

namespace fs = std::filesystem;

// The host's rules and the skin-file rules, as their callers pass them.
constexpr resource::ReadRules kHost{.strip_leading_slashes = true};
constexpr resource::ReadRules kSkinFile{.empty_is_missing = true, .current_folder_last = true};

// A resource folder "res" and a current folder that both hold files, and
// (when installed) an archive holding some of the same names.
class ResourceReaderTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.CreateUniqueTempDir());
    old_current_ = fs::current_path();
    fs::current_path(temp_.path().value());
    Write("res/b.xml", "folder b");
    Write("res/empty.ini", "folder empty");
    Write("b.xml", "current b");
    Write("c.xml", "current c");
    Write("empty.ini", "current empty");
    resource::SetFolder(temp_.path().value() + "/res");
  }
  void TearDown() override {
    resource::CloseArchive();
    resource::SetFolder("");
    fs::current_path(old_current_);
  }

  void InstallArchive() {
    archive_ = zip_test::MakeWithPython({{"a.xml", "member a"}, {"empty.ini", ""}});
    ASSERT_TRUE(resource::InstallArchive(archive_.data(), archive_.size(), std::string()));
  }
  void Write(const std::string& name, const std::string& bytes) {
    zip_test::WriteBytes(fs::path(temp_.path().value()) / name, bytes);
  }

  cr_base::ScopedTempDir temp_;
  fs::path old_current_;
  std::string archive_;
};

struct Case {
  const char* name;
  bool host;  // else the skin-file rules
  std::optional<std::string> expected;
};

TEST_F(ResourceReaderTest, EachCallerGetsItsOwnRulesOverTheInstalledArchive) {
  InstallArchive();
  const Case cases[] = {
      {"a.xml", true, "member a"},
      {"A.XML", false, "member a"},
      {"/a.xml", true, "member a"},
      {"\\a.xml", true, "member a"},
      {"/a.xml", false, std::nullopt},  // not stripped: no such member, no such path
      {"empty.ini", true, ""},          // an empty member is still one for the host
      {"empty.ini", false, "current empty"},
      {"b.xml", true, "folder b"},      // the host falls back to the resource folder
      {"b.xml", false, "current b"},    // the skin reader to the current folder
      {"c.xml", true, std::nullopt},
      {"c.xml", false, "current c"},
      {"", true, std::nullopt},
      {"///", true, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(resource::Read(c.name, c.host ? kHost : kSkinFile), c.expected)
        << c.name << (c.host ? " (host)" : " (skin file)");
}

TEST_F(ResourceReaderTest, WithoutAnArchiveTheResourceFolderComesFirst) {
  const Case cases[] = {
      {"b.xml", true, "folder b"},
      {"b.xml", false, "folder b"},
      {"\\b.xml", true, "folder b"},
      {"c.xml", true, std::nullopt},
      {"c.xml", false, "current c"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(resource::Read(c.name, c.host ? kHost : kSkinFile), c.expected)
        << c.name << (c.host ? " (host)" : " (skin file)");
}

// Files someone else may have put in the current folder: read only when they
// are regular files of at most 1 MiB that are no links; nothing may block or
// fill memory.
TEST_F(ResourceReaderTest, TheCurrentFolderYieldsOnlySmallRegularFiles) {
  InstallArchive();
  ASSERT_EQ(mkfifo("fifo.ini", 0600), 0);
  fs::create_symlink("/dev/zero", "zero.ini");
  fs::create_symlink("c.xml", "link.ini");
  fs::create_directory("folder.ini");
  Write("large.ini", std::string(resource::kMaxCurrentFolderFileSize + 1, 'x'));
  Write("limit.ini", std::string(resource::kMaxCurrentFolderFileSize, 'x'));
  for (const char* refused : {"fifo.ini", "zero.ini", "link.ini", "folder.ini", "large.ini"})
    EXPECT_EQ(resource::Read(refused, kSkinFile), std::nullopt) << refused;
  EXPECT_EQ(resource::Read("limit.ini", kSkinFile)->size(), resource::kMaxCurrentFolderFileSize);

  // An unset resource folder is the current folder, under the same rules.
  resource::CloseArchive();
  resource::SetFolder("");
  EXPECT_EQ(resource::Read("zero.ini", kSkinFile), std::nullopt);
  EXPECT_EQ(resource::Read("large.ini", kSkinFile), std::nullopt);
  EXPECT_EQ(resource::Read("c.xml", kSkinFile), "current c");
}

// The program's own resource folder may hold links, but no FIFO or device
// is waited on there either.
TEST_F(ResourceReaderTest, TheResourceFolderFollowsLinksToRegularFilesOnly) {
  fs::create_symlink(fs::path(temp_.path().value()) / "c.xml",
                     fs::path(temp_.path().value()) / "res/linked.xml");
  fs::create_symlink("/dev/zero", fs::path(temp_.path().value()) / "res/zero.xml");
  ASSERT_EQ(mkfifo((temp_.path().value() + "/res/fifo.xml").c_str(), 0600), 0);
  EXPECT_EQ(resource::Read("linked.xml", kHost), "current c");
  EXPECT_EQ(resource::Read("zero.xml", kHost), std::nullopt);
  EXPECT_EQ(resource::Read("fifo.xml", kHost), std::nullopt);
}

TEST_F(ResourceReaderTest, AnArchiveFileIsReadFromTheResourceFolder) {
  Write("res/skin.zip", zip_test::MakeWithPython({{"Font.xml", "from the file archive"}}));
  resource::InstallArchiveFile("skin.zip", std::string());
  EXPECT_FALSE(resource::IsArchiveHeld());
  EXPECT_EQ(resource::Read("font.xml", kHost), "from the file archive");
  EXPECT_EQ(resource::Read("b.xml", kHost), "folder b");

  Write("res/skin.zip", "no archive");
  EXPECT_EQ(resource::Read("font.xml", kHost), std::nullopt);
}

}  // namespace
