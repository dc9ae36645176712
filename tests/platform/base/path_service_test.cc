/*
 * Exercises PathService lookups driven by environment variables. ScopedEnv sets or removes one
 * variable and restores its earlier value when it goes out of scope, so tests do not leak
 * environment changes. The fixture sets the app folder name in SetUp and clears it in TearDown.
 * The settings folder is checked for creation, private mode, fallbacks and failure, and other keys
 * are checked for overrides.
 */
#include "platform/base/path_service.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <optional>
#include <string>

#include "platform/base/file_util.h"
#include "platform/base/scoped_temp_dir.h"

namespace cr_base {
namespace {

// Sets an environment variable for its scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied because the pointer getenv returns may not stay valid after setenv.
    if (const char* old = getenv(name))
      old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object. String literals are used here.
  const char* name_;
  std::optional<std::string> old_;
};

mode_t ModeOf(const FilePath& path) {
  struct stat st;
  // The mask 07777 keeps permission, setuid, setgid and sticky bits. A failed stat gives 0, so a
  // missing folder fails any mode check.
  return stat(path.value().c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

class PathServiceTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_dir_.CreateUniqueTempDir());
    PathService::SetAppFolderName("oxbrook");
  }
  void TearDown() override { PathService::SetAppFolderName(""); }

  ScopedTempDir temp_dir_;
};

TEST_F(PathServiceTest, LocalAppSettingsFollowsXdgConfigHomeAndIsPrivate) {
  FilePath config = temp_dir_.path().Append("config");
  ScopedEnv xdg("XDG_CONFIG_HOME", config.value().c_str());
  FilePath result;
  ASSERT_TRUE(PathService::Get(DIR_LOCAL_APP_SETTINGS, &result));
  EXPECT_EQ(result, config.Append("oxbrook"));
  EXPECT_TRUE(file_util::DirectoryExists(result));
  // The settings folder is created private to the owner.
  EXPECT_EQ(ModeOf(result), 0700u);
}

TEST_F(PathServiceTest, LocalAppSettingsFallsBackToDotConfigBelowHome) {
  // A relative XDG value is ignored in favour of HOME plus ".config".
  ScopedEnv xdg("XDG_CONFIG_HOME", "relative/ignored");
  ScopedEnv home("HOME", temp_dir_.path().value().c_str());
  FilePath result;
  ASSERT_TRUE(PathService::Get(DIR_LOCAL_APP_SETTINGS, &result));
  EXPECT_EQ(result, temp_dir_.path().Append(".config/oxbrook"));
  // The intermediate ".config" folder is also created with mode 0700.
  EXPECT_EQ(ModeOf(temp_dir_.path().Append(".config")), 0700u);
}

TEST_F(PathServiceTest, LocalAppSettingsFailsWhenTheFolderCannotBeMade) {
  FilePath file = temp_dir_.path().Append("file");
  ASSERT_EQ(file_util::WriteFile(file, "x", 1), 1);
  ScopedEnv xdg("XDG_CONFIG_HOME", file.value().c_str());
  FilePath result;
  // Get fails when XDG_CONFIG_HOME points at a regular file, because no folder can be made below
  // it.
  EXPECT_FALSE(PathService::Get(DIR_LOCAL_APP_SETTINGS, &result));
}

TEST_F(PathServiceTest, OtherKeysAndOverrides) {
  ScopedEnv data("XDG_DATA_HOME", nullptr);
  ScopedEnv state("XDG_STATE_HOME", "/state");
  ScopedEnv home("HOME", "/home/someone");
  FilePath path;
  ASSERT_TRUE(PathService::Get(DIR_USER_DATA, &path));
  // With XDG_DATA_HOME unset, the result falls back to HOME plus ".local/share". A set
  // XDG_STATE_HOME is returned as it stands.
  EXPECT_EQ(path.value(), "/home/someone/.local/share");
  ASSERT_TRUE(PathService::Get(DIR_USER_STATE, &path));
  EXPECT_EQ(path.value(), "/state");

  FilePath exe;
  ASSERT_TRUE(PathService::Get(FILE_EXE, &exe));
  EXPECT_EQ(exe.BaseName().value(), "base_tests");
  ASSERT_TRUE(PathService::Get(DIR_EXE, &path));
  EXPECT_EQ(path, exe.DirName());
  // An unknown key makes Get return false.
  EXPECT_FALSE(PathService::Get(99, &path));

  ASSERT_TRUE(PathService::Override(DIR_EXE, FilePath("/opt/panel")));
  ASSERT_TRUE(PathService::Get(DIR_EXE, &path));
  EXPECT_EQ(path.value(), "/opt/panel");
  // Once the override is removed, the computed executable folder comes back.
  PathService::RemoveOverride(DIR_EXE);
  ASSERT_TRUE(PathService::Get(DIR_EXE, &path));
  EXPECT_EQ(path, exe.DirName());
}

}  // namespace
}  // namespace cr_base
