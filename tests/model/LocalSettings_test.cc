#include "model/LocalSettings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "model/OptionSettingList.h"
#include "model_test_util.h"
#include "platform/base/path_service.h"
#include "platform/base/scoped_temp_dir.h"
#include "platform/base/strings/sys_string_conversions.h"
#include "shell/SkinArchive.h"

namespace {

constexpr char kFileName[] = "VeDurAzazozEzavuv.ini";

// Runs `body` and returns 1 when it returned true, 0 when false. As root
// (who may write anywhere) it runs in a child process that has dropped to an
// unprivileged user; -1 when that failed.
int RunUnprivileged(const std::function<bool()>& body) {
  if (geteuid() != 0) return body() ? 1 : 0;
  const pid_t child = fork();
  if (child == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    _exit(body() ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) < 2 ? WEXITSTATUS(status) : -1;
}

// Each test has its own settings folder (path key 4) and its own current
// folder, where the game-file fallback looks.
class LocalSettingsTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.CreateUniqueTempDir());
    folder_ = temp_.path().Append("config");
    ASSERT_TRUE(file_util::CreateDirectory(folder_));
    ASSERT_TRUE(cr_base::PathService::Override(cr_base::DIR_LOCAL_APP_SETTINGS, folder_));
    old_current_ = std::filesystem::current_path();
    std::filesystem::current_path(temp_.path().value());
  }

  void TearDown() override {
    std::filesystem::current_path(old_current_);
    cr_base::PathService::RemoveOverride(cr_base::DIR_LOCAL_APP_SETTINGS);
    std::filesystem::permissions(folder_.value(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
  }

  cr_base::FilePath SettingsFile() const { return folder_.Append(kFileName); }

  std::string ReadSettingsFile() const {
    std::string contents;
    file_util::ReadFileToString(SettingsFile(), &contents);
    return contents;
  }

  void WriteSettingsFile(const std::string& contents) {
    ASSERT_TRUE(file_util::WriteFileAtomically(SettingsFile(), contents, 0600));
  }

  static OptionSettingList Loaded() {
    OptionSettingList list;
    LoadOptionSettings(&list, ReadSkinFile);
    return list;
  }

  cr_base::ScopedTempDir temp_;
  cr_base::FilePath folder_;
  std::filesystem::path old_current_;
};

TEST_F(LocalSettingsTest, FirstRunStartsEmptyAndTheFirstSaveWritesOneLine) {
  EXPECT_TRUE(Loaded().empty());
  EXPECT_FALSE(file_util::PathExists(SettingsFile()));

  OptionSettingList list;
  list.Set({L"Difficulty", L"None"});
  list.Set({L"ServerName", L"\"\u670D\u52A1\u5668, EU\""});
  ASSERT_TRUE(SaveOptionSettings(list));
  EXPECT_EQ(
      ReadSettingsFile(),
      "[/Script/Pal.PalGameWorldSettings]\n"
      "OptionSettings=(Difficulty=None,ServerName=\"\xE6\x9C\x8D\xE5\x8A\xA1\xE5\x99\xA8, EU\")\n");
  struct stat info {};
  ASSERT_EQ(stat(SettingsFile().value().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(Loaded().settings(), list.settings());
}

TEST_F(LocalSettingsTest, SaveReplacesTheValueAndKeepsTheRestOfTheFile) {
  WriteSettingsFile(
      "[Other]\nkeep=1\n"
      "[/script/pal.palgameworldsettings]\noptionsettings=(Old=1)\n");
  OptionSettingList list;
  list.Set({L"BanListURL", L"\"https://host/ban.txt?a=1;b=#2\""});
  list.Set({L"CrossplayPlatforms", L"(Steam,Xbox,PS5,Mac)"});
  ASSERT_TRUE(SaveOptionSettings(list));

  const std::string contents = ReadSettingsFile();
  EXPECT_NE(contents.find("[Other]\nkeep=1\n"), std::string::npos) << contents;
  EXPECT_EQ(contents.find("Old=1"), std::string::npos) << contents;
  EXPECT_EQ(Loaded().settings(), list.settings());
}

TEST_F(LocalSettingsTest, ReadsALongValueWhole) {
  std::wstring value = L"(ServerDescription=\"";
  value += std::wstring(2000 - value.size() - 2, L'x');
  value += L"\")";
  ASSERT_EQ(value.size(), 2000u);
  WriteSettingsFile(
      "[/Script/Pal.PalGameWorldSettings]\nOptionSettings=" + cr_base::SysWideToUTF8(value) + "\n");
  const OptionSettingList list = Loaded();
  ASSERT_EQ(list.settings().size(), 1u);
  EXPECT_EQ(list.ToValueText(), value);
}

// Without a usable remembered value, the OptionSettings line of a game
// settings file "PalWorldSettings.ini" (here in the current folder) is read,
// first pair included.
TEST_F(LocalSettingsTest, FallsBackToAGameSettingsFile) {
  WriteSettingsFile("[/Script/Pal.PalGameWorldSettings]\nOptionSettings=()\n");
  EXPECT_TRUE(Loaded().empty());

  const std::string game_file = ReadSkinSourceFile("PalWorldSettings3.ini");
  ASSERT_TRUE(
      file_util::WriteFileAtomically(temp_.path().Append("PalWorldSettings.ini"), game_file, 0600));
  const OptionSettingList list = Loaded();
  ASSERT_EQ(list.settings().size(), 62u);
  EXPECT_EQ(list.settings().front(), (OptionSetting{L"Difficulty", L"None"}));
  EXPECT_EQ(list.Find(L"ExpRate"), L"0.800000");
}

TEST_F(LocalSettingsTest, AFailedWriteLeavesTheEarlierFile) {
  OptionSettingList earlier;
  earlier.Set({L"ExpRate", L"2.000000"});
  ASSERT_TRUE(SaveOptionSettings(earlier));
  const std::string earlier_contents = ReadSettingsFile();

  // A value that cannot stay on one line is refused before anything is written.
  OptionSettingList broken;
  broken.Set({L"ServerName", L"\"two\nlines\""});
  EXPECT_FALSE(SaveOptionSettings(broken));
  EXPECT_EQ(ReadSettingsFile(), earlier_contents);

  // A folder that cannot be written to.
  namespace fs = std::filesystem;
  fs::permissions(temp_.path().value(), fs::perms::owner_all | fs::perms::others_exec);
  fs::permissions(folder_.value(), fs::perms::owner_read | fs::perms::owner_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(SettingsFile().value(),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  OptionSettingList later;
  later.Set({L"ExpRate", L"3.000000"});
  EXPECT_EQ(RunUnprivileged([&later] { return SaveOptionSettings(later); }), 0);
  EXPECT_EQ(ReadSettingsFile(), earlier_contents);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_.value()), fs::directory_iterator()), 1)
      << "a temporary file was left behind";
  EXPECT_EQ(Loaded().settings(), earlier.settings());
}

// What may sit where a file is read, put there by accident or by someone
// else: none of it may hang the start, fill memory or be taken as settings.
struct Squatter {
  const char* what;
  std::function<void(const std::filesystem::path&)> make;
};

const std::string kGameFile =
    "[/Script/Pal.PalGameWorldSettings]\r\nOptionSettings=(Difficulty=None,ExpRate=2.000000)\r\n";

const Squatter kSquatters[] = {
    {"a FIFO", [](const std::filesystem::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }},
    {"a link to /dev/zero",
     [](const std::filesystem::path& at) { std::filesystem::create_symlink("/dev/zero", at); }},
    {"a link to a good file",
     [](const std::filesystem::path& at) {
       const std::filesystem::path target = at.string() + ".target";
       std::ofstream(target, std::ios::binary)
           << "[/Script/Pal.PalGameWorldSettings]\nOptionSettings=(Linked=1)\n" << kGameFile;
       std::filesystem::create_symlink(target, at);
     }},
    {"a folder", [](const std::filesystem::path& at) { std::filesystem::create_directory(at); }},
    {"a file over 1 MiB",
     [](const std::filesystem::path& at) {
       std::ofstream(at, std::ios::binary)
           << kGameFile << "[/Script/Pal.PalGameWorldSettings]\nOptionSettings=(Big=1)\n"
           << std::string(1 << 20, ';');
     }},
};

void PrintTo(const Squatter& squatter, std::ostream* out) { *out << squatter.what; }

class LocalSettingsSquatterTest : public LocalSettingsTest,
                                  public testing::WithParamInterface<Squatter> {};

// The remembered file: read as no value; the next save moves it aside,
// keeping it, and writes a fresh file that the next start reads.
TEST_P(LocalSettingsSquatterTest, ARememberedFileThatIsNoFileIsMovedAsideOnSave) {
  GetParam().make(SettingsFile().value());
  EXPECT_TRUE(Loaded().empty()) << GetParam().what;

  OptionSettingList list;
  list.Set({L"ExpRate", L"3.000000"});
  ASSERT_TRUE(SaveOptionSettings(list)) << GetParam().what;
  EXPECT_EQ(Loaded().settings(), list.settings()) << GetParam().what;
  struct stat aside {};
  EXPECT_EQ(lstat((SettingsFile().value() + ".bad").c_str(), &aside), 0) << GetParam().what;

  // A second bad file does not replace the first one moved aside.
  ASSERT_TRUE(file_util::Delete(SettingsFile(), false));
  GetParam().make(SettingsFile().value() + ".again");
  std::filesystem::rename(SettingsFile().value() + ".again", SettingsFile().value());
  ASSERT_TRUE(SaveOptionSettings(list)) << GetParam().what;
  EXPECT_EQ(lstat((SettingsFile().value() + ".bad-2").c_str(), &aside), 0) << GetParam().what;
}

// The game settings file of the first run, in the current folder.
TEST_P(LocalSettingsSquatterTest, AGameSettingsFileThatIsNoSmallFileIsSkipped) {
  GetParam().make(temp_.path().Append("PalWorldSettings.ini").value());
  EXPECT_TRUE(Loaded().empty()) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Squatters, LocalSettingsSquatterTest, testing::ValuesIn(kSquatters),
                         [](const testing::TestParamInfo<Squatter>& info) {
                           std::string name = info.param.what;
                           for (char& c : name)
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

TEST_F(LocalSettingsTest, AnUnreadableRememberedFileIsMovedAsideOnSave) {
  WriteSettingsFile("[/Script/Pal.PalGameWorldSettings]\nOptionSettings=(Old=1)\n");
  ASSERT_EQ(chmod(SettingsFile().value().c_str(), 0), 0);
  // As root, the save runs as another user who owns the folder but may not
  // read the file.
  namespace fs = std::filesystem;
  fs::permissions(temp_.path().value(), fs::perms::owner_all | fs::perms::others_exec);
  if (geteuid() == 0) {
    ASSERT_EQ(chown(folder_.value().c_str(), 65534, 65534), 0);
  }
  OptionSettingList list;
  list.Set({L"ExpRate", L"3.000000"});
  EXPECT_EQ(RunUnprivileged([&list] { return SaveOptionSettings(list); }), 1);
  EXPECT_EQ(Loaded().settings(), list.settings());
  EXPECT_TRUE(file_util::PathExists(cr_base::FilePath(SettingsFile().value() + ".bad")));
}

// A save interrupted between writing its temporary file and renaming it
// leaves that file; the next start removes it, but not one still being
// written, nor anything else beside it.
TEST_F(LocalSettingsTest, StaleTemporaryFilesAreRemovedAtStart) {
  namespace fs = std::filesystem;
  const std::string base = SettingsFile().value();
  for (const char* name : {".Ab12Cd", ".fresh1", ".bad", ".bad-10", ".toolong1"})
    std::ofstream(base + name) << "x";
  fs::create_directory(base + ".Dir123");
  const auto long_ago = fs::file_time_type::clock::now() - std::chrono::minutes(5);
  for (const char* name : {".Ab12Cd", ".bad", ".bad-10", ".toolong1", ".Dir123"})
    fs::last_write_time(base + name, long_ago);

  EXPECT_TRUE(Loaded().empty());
  EXPECT_FALSE(fs::exists(base + ".Ab12Cd"));
  for (const char* kept : {".fresh1", ".bad", ".bad-10", ".toolong1", ".Dir123"})
    EXPECT_TRUE(fs::exists(base + kept)) << kept;
}

TEST_F(LocalSettingsTest, AFolderWithAnApostropheIsUsedAsItIs) {
  const cr_base::FilePath folder = temp_.path().Append("it's mine");
  ASSERT_TRUE(file_util::CreateDirectory(folder));
  ASSERT_TRUE(cr_base::PathService::Override(cr_base::DIR_LOCAL_APP_SETTINGS, folder));
  ASSERT_EQ(LocalSettingsPath(), folder.Append(kFileName));

  OptionSettingList list;
  list.Set({L"A", L"1"});
  ASSERT_TRUE(SaveOptionSettings(list));
  EXPECT_TRUE(file_util::PathExists(folder.Append(kFileName)));
  EXPECT_FALSE(file_util::PathExists(temp_.path().Append(kFileName)));
  EXPECT_EQ(Loaded().settings(), list.settings());
}

// With no settings folder to be had, nothing lands in the current folder.
TEST_F(LocalSettingsTest, NoSettingsFolderMeansNothingIsRemembered) {
  cr_base::PathService::RemoveOverride(cr_base::DIR_LOCAL_APP_SETTINGS);
  const cr_base::FilePath not_a_folder = temp_.path().Append("plain-file");
  ASSERT_TRUE(file_util::WriteFileAtomically(not_a_folder, "x", 0600));
  const char* old_config_home = getenv("XDG_CONFIG_HOME");
  const std::string saved = old_config_home ? old_config_home : "";
  setenv("XDG_CONFIG_HOME", not_a_folder.value().c_str(), 1);
  cr_base::PathService::SetAppFolderName("oxbrook");

  EXPECT_EQ(LocalSettingsPath(), std::nullopt);
  OptionSettingList list;
  list.Set({L"A", L"1"});
  EXPECT_FALSE(SaveOptionSettings(list));
  EXPECT_TRUE(Loaded().empty());
  EXPECT_FALSE(file_util::PathExists(temp_.path().Append(kFileName)));

  if (old_config_home) {
    setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
}

}  // namespace
