#include "shell/ResourceLoader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>

#include "PublicModel/threads/BelvoThread.h"
#include "PublicModel/threads/BelvoThreadImpl.h"
#include "log_capture.h"
#include "platform/base/at_exit.h"
#include "platform/base/strings/sys_string_conversions.h"
#include "shell/util.h"
#include "zip_test_util.h"

namespace {

namespace fs = std::filesystem;

constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 24 * kHour;

// Dates the last write of `path` `age_seconds` ago.
void SetAge(const fs::path& path, int64_t age_seconds) {
  timespec times[2];
  clock_gettime(CLOCK_REALTIME, &times[0]);
  times[0].tv_sec -= age_seconds;
  times[1] = times[0];
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// Writes `path` (and its folders), last written `age_seconds` ago.
void MakeFile(const fs::path& path, int64_t age_seconds) {
  zip_test::WriteBytes(path, "data");
  SetAge(path, age_seconds);
}

// A test's own data folder below the data home (which shell_tests points at
// a temporary folder), and the real File thread to clean it on.
class ResourceLoaderTest : public testing::Test {
 protected:
  void SetUp() override {
    data_home_ = fs::path(cr_base::SysWideToUTF8(UserDataRoot()));
    ASSERT_TRUE(fs::is_directory(data_home_));
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    folder_ = data_home_ / ("TARNWICK-" + std::string(info->name()));
    outside_ = data_home_.parent_path() / ("outside-" + std::string(info->name()));
    file_thread_.Start();
  }
  void TearDown() override {
    file_thread_.Stop();
    fs::remove_all(folder_);
    fs::remove_all(outside_);
  }

  // InitWithPath, then waits until the File thread has run what it posted.
  void InitAndWait(const fs::path& folder) {
    ResourceLoader::GetInstance()->InitWithPath(cr_base::SysUTF8ToWide(folder.string()));
    std::promise<void> done;
    ASSERT_TRUE(BelvoThread::PostTaskToThread(BelvoThread::File, FROM_HERE,
                                              [&done] { done.set_value(); }));
    ASSERT_EQ(done.get_future().wait_for(std::chrono::seconds(20)),
              std::future_status::ready);
  }

  fs::path data_home_;
  fs::path folder_;
  fs::path outside_;
  BelvoThreadImpl file_thread_{BelvoThread::File};
};

TEST_F(ResourceLoaderTest, DeletesOnlyFilesOlderThanThirtyWholeDays) {
  MakeFile(folder_ / "old.log", 31 * kDay);
  MakeFile(folder_ / "almost.log", 30 * kDay + 20 * kHour);
  MakeFile(folder_ / "fresh.log", 0);
  MakeFile(folder_ / "sub" / "deeper" / "old.bin", 40 * kDay);
  MakeFile(folder_ / "sub" / "new.bin", kDay);
  fs::create_directories(folder_ / "empty");
  SetAge(folder_ / "sub" / "deeper", 90 * kDay);
  SetAge(folder_ / "empty", 90 * kDay);

  LogCapture log;
  InitAndWait(folder_);

  EXPECT_FALSE(fs::exists(folder_ / "old.log"));
  EXPECT_FALSE(fs::exists(folder_ / "sub" / "deeper" / "old.bin"));
  EXPECT_TRUE(fs::exists(folder_ / "almost.log"));
  EXPECT_TRUE(fs::exists(folder_ / "fresh.log"));
  EXPECT_TRUE(fs::exists(folder_ / "sub" / "new.bin"));
  EXPECT_TRUE(fs::is_directory(folder_ / "sub" / "deeper")) << "folders are never deleted";
  EXPECT_TRUE(fs::is_directory(folder_ / "empty"));

  auto lines = log.Matching("ResourceLoader: file ");
  ASSERT_EQ(lines.size(), 2u);
  for (const auto& line : lines) {
    EXPECT_EQ(line.source, "ResourceLoader");
    EXPECT_EQ(line.line, 120);
    EXPECT_EQ(line.severity, 0);
  }
  std::vector<std::string> texts = {lines[0].text, lines[1].text};
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts[0], "ResourceLoader: file " + (folder_ / "old.log").string() +
                          " over 30 days, will delete.");
  EXPECT_EQ(texts[1], "ResourceLoader: file " + (folder_ / "sub/deeper/old.bin").string() +
                          " over 30 days, will delete.");
}

TEST_F(ResourceLoaderTest, NeverFollowsSymbolicLinksOut) {
  MakeFile(outside_ / "precious.txt", 400 * kDay);
  fs::create_directories(folder_);
  fs::create_symlink(outside_ / "precious.txt", folder_ / "link.txt");
  fs::create_symlink(outside_, folder_ / "linked_folder");

  InitAndWait(folder_);

  EXPECT_TRUE(fs::exists(outside_ / "precious.txt"));
  EXPECT_TRUE(fs::is_symlink(folder_ / "link.txt"));
  EXPECT_TRUE(fs::is_symlink(folder_ / "linked_folder"));
}

TEST_F(ResourceLoaderTest, FirstStartCreatesTheFolderAndDeletesNothing) {
  const fs::path nested = folder_ / "a" / "b";
  ResourceLoader::GetInstance()->InitWithPath(cr_base::SysUTF8ToWide(nested.string()));
  EXPECT_TRUE(fs::is_directory(nested)) << "made at once, on the calling thread";
  EXPECT_EQ(ResourceLoader::GetInstance()->path(), cr_base::SysUTF8ToWide(nested.string()));
}

TEST_F(ResourceLoaderTest, RefusesAFolderThatResolvesOutsideTheDataHome) {
  MakeFile(outside_ / "old.txt", 400 * kDay);
  MakeFile(data_home_ / "other-app.dat", 400 * kDay);
  const fs::path to_outside = data_home_ / "TARNWICK-to-outside";
  const fs::path to_home = data_home_ / "TARNWICK-to-home";
  fs::create_directory_symlink(outside_, to_outside);
  fs::create_directory_symlink(".", to_home);

  LogCapture log;
  InitAndWait(to_outside);
  InitAndWait(to_home);

  EXPECT_TRUE(fs::exists(outside_ / "old.txt"));
  EXPECT_TRUE(fs::exists(data_home_ / "other-app.dat"));
  EXPECT_EQ(log.Matching("ResourceLoader: file ").size(), 0u);
  auto refusals = log.Matching("ResourceLoader: " + to_outside.string() + " resolves to");
  EXPECT_EQ(refusals.size(), 1u);
  fs::remove(to_outside);
  fs::remove(to_home);
  fs::remove(data_home_ / "other-app.dat");
}

class ShadowingAtExit : public cr_base::ShadowingAtExitManager {};

TEST(ResourceLoaderLifetimeTest, OneInstanceDeletedAtExit) {
  // Start without one left by an earlier test of this process.
  cr_base::AtExitManager::ProcessCallbacksNow();
  const std::wstring folder = UserDataRoot() + L"/TARNWICK-lifetime";
  {
    ShadowingAtExit exit_manager;
    ResourceLoader* loader = ResourceLoader::GetInstance();
    EXPECT_EQ(loader, ResourceLoader::GetInstance());
    loader->InitWithPath(folder);  // a first start: made, nothing posted
    EXPECT_EQ(loader->path(), folder);
  }
  // The at-exit manager deleted it; the next one starts afresh.
  ShadowingAtExit exit_manager;
  EXPECT_TRUE(ResourceLoader::GetInstance()->path().empty());
  fs::remove(cr_base::SysWideToUTF8(folder));
}

}  // namespace
