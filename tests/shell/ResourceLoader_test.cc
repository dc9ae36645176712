#include "shell/ResourceLoader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <string.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <atomic>
#include <filesystem>
#include <functional>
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

// Runs `on_delete` on the File thread for each "will delete" line, just
// before the clean-up deletes that file, while it exists.
class DeletionHook {
 public:
  explicit DeletionHook(std::function<void(const std::string& path)> on_delete) {
    Hook() = std::move(on_delete);
    logging::SetLogMessageHandler(&Handle);
  }
  ~DeletionHook() {
    logging::SetLogMessageHandler(nullptr);
    Hook() = nullptr;
  }

 private:
  static bool Handle(int, const char*, int, size_t start, const std::string& str) {
    static const std::string kPrefix = "ResourceLoader: file ";
    static const std::string kSuffix = " over 30 days, will delete.";
    const size_t end = str.find(kSuffix, start);
    if (str.compare(start, kPrefix.size(), kPrefix) == 0 && end != std::string::npos)
      Hook()(str.substr(start + kPrefix.size(), end - start - kPrefix.size()));
    return true;
  }
  static std::function<void(const std::string&)>& Hook() {
    static std::function<void(const std::string&)> hook;
    return hook;
  }
};

size_t CountFiles(const fs::path& folder) {
  return std::distance(fs::directory_iterator(folder), fs::directory_iterator());
}

// A large folder must not hold up the exit: once asked to stop, the walk ends
// before its next entry.
TEST_F(ResourceLoaderTest, StopsBeforeTheNextEntryWhenAskedTo) {
  constexpr int kFiles = 5000;
  for (int i = 0; i < kFiles; ++i)
    MakeFile(folder_ / ("f" + std::to_string(i)), 40 * kDay);
  int deletions = 0;
  DeletionHook hook([&](const std::string&) {
    if (++deletions == 3)
      ResourceLoader::GetInstance()->StopCleanUp();
  });
  InitAndWait(folder_);
  EXPECT_EQ(deletions, 3);
  EXPECT_EQ(CountFiles(folder_), static_cast<size_t>(kFiles - 3));
}

// A sub-folder replaced by a link to somewhere else while the walk is inside
// it: the walk goes on deleting in the folder it opened, never through the
// link.
TEST_F(ResourceLoaderTest, FolderSwappedForALinkMidWalkLeadsNowhere) {
  for (const char* name : {"a", "b", "c"}) {
    MakeFile(folder_ / "sub" / name, 40 * kDay);
    MakeFile(outside_ / name, 40 * kDay);
  }
  bool swapped = false;
  DeletionHook hook([&](const std::string& path) {
    if (swapped || path.find("/sub/") == std::string::npos)
      return;
    swapped = true;
    fs::rename(folder_ / "sub", folder_ / "moved");
    fs::create_directory_symlink(outside_, folder_ / "sub");
  });
  InitAndWait(folder_);
  ASSERT_TRUE(swapped);
  EXPECT_EQ(CountFiles(outside_), 3u) << "deleted through the link";
  EXPECT_EQ(CountFiles(folder_ / "moved"), 0u);
}

// Another file system mounted inside the data folder is not the data
// folder's to clean. Needs a mount namespace of its own (root, or a user
// namespace); skipped where the system allows none.
class ResourceLoaderMountTest : public ResourceLoaderTest {
 protected:
  void SetUp() override {
    // Before the File thread starts, so that it shares the namespace.
    if (unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      GTEST_SKIP() << "no mount namespace: " << strerror(errno);
    }
    ResourceLoaderTest::SetUp();
  }
};

TEST_F(ResourceLoaderMountTest, StaysOnTheDataFoldersFileSystem) {
  const fs::path mounted = folder_ / "other-disk";
  fs::create_directories(mounted);
  ASSERT_EQ(mount("tmpfs", mounted.c_str(), "tmpfs", 0, "size=1m"), 0) << strerror(errno);
  MakeFile(mounted / "old.bin", 40 * kDay);
  MakeFile(folder_ / "old.bin", 40 * kDay);

  InitAndWait(folder_);
  EXPECT_FALSE(fs::exists(folder_ / "old.bin"));
  EXPECT_TRUE(fs::exists(mounted / "old.bin"));
  ASSERT_EQ(umount(mounted.c_str()), 0);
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
