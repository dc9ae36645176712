#ifndef TESTS_CTL_CTL_TEST_FIXTURE_H_
#define TESTS_CTL_CTL_TEST_FIXTURE_H_

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "ctl_process.h"
#include "model/OptionSettingList.h"
#include "platform/base/file_path.h"
#include "platform/base/file_util.h"
#include "platform/base/path_service.h"
#include "platform/base/scoped_temp_dir.h"
#include "platform/http/http_lib.h"
#include "service/ServiceConfig.h"
#include "standin_server.h"

// oxbrookctl runs against the build's own API address, so the stand-in
// listens on that loopback port; a build pointed elsewhere skips. Each test
// has its own configuration and state folders (the remembered file lives in
// <config>/oxbrook), shared with this process's model calls.
class CtlTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::smatch match;
    const std::string address = kApiBaseAddress;
    if (!std::regex_match(address, match, std::regex(R"(http://127\.0\.0\.1:(\d+)/)")))
      return;
    libcurlGlobalInit();
    port_ = std::stoi(match[1]);
    server_ = new StandinServer;
    std::string error;
    ASSERT_TRUE(server_->Start(&error, port_)) << error;
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }

  void SetUp() override {
    if (!server_)
      GTEST_SKIP() << "the build's API address " << kApiBaseAddress << " is not on loopback";
    ASSERT_TRUE(server_->Reset());
    ASSERT_TRUE(temp_.CreateUniqueTempDir());
    settings_folder_ = temp_.path().Append("config").Append("oxbrook");
    ASSERT_TRUE(file_util::CreateDirectory(settings_folder_, 0700));
    ASSERT_TRUE(cr_base::PathService::Override(cr_base::DIR_LOCAL_APP_SETTINGS, settings_folder_));
  }
  void TearDown() override {
    cr_base::PathService::RemoveOverride(cr_base::DIR_LOCAL_APP_SETTINGS);
  }

  // The child's whole environment: its own folders, and `extra`.
  std::map<std::string, std::string> Environment(
      const std::map<std::string, std::string>& extra = {}) const {
    std::map<std::string, std::string> environment = {
        {"PATH", "/usr/bin:/bin"},
        {"HOME", temp_.path().value()},
        {"XDG_CONFIG_HOME", temp_.path().Append("config").value()},
        {"XDG_STATE_HOME", temp_.path().Append("state").value()},
    };
    // The sanitizer build's settings reach the tool too.
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
      if (const char* value = std::getenv(name))
        environment[name] = value;
    }
    for (const auto& [name, value] : extra)
      environment[name] = value;
    return environment;
  }

  CtlProcess::Result Run(const std::vector<std::string>& arguments,
                         const std::map<std::string, std::string>& extra_environment = {}) {
    return CtlProcess(arguments, Environment(extra_environment), NextOutputStem()).Wait();
  }

  std::string NextOutputStem() {
    return temp_.path().Append("run" + std::to_string(runs_++)).value();
  }

  // Writes a file of the test folder and returns its path.
  std::string WriteFile(const std::string& name, const std::string& contents,
                        mode_t mode = 0600) {
    const cr_base::FilePath path = temp_.path().Append(name);
    EXPECT_TRUE(file_util::WriteFileAtomically(path, contents, mode));
    chmod(path.value().c_str(), mode);
    return path.value();
  }

  // A token file, readable by its owner only, that names a stand-in scenario.
  std::string TokenFile(const std::string& scenario) {
    return WriteFile("token-" + scenario, scenario + "\n");
  }

  cr_base::FilePath RememberedFile() const {
    return settings_folder_.Append("VeDurAzazozEzavuv.ini");
  }

  // The file's OptionSettings value, or "" without one.
  std::string RememberedValue() const {
    std::string contents;
    file_util::ReadFileToString(RememberedFile(), &contents);
    const size_t start = contents.find("OptionSettings=");
    if (start == std::string::npos)
      return std::string();
    const size_t value = start + std::string("OptionSettings=").size();
    return contents.substr(value, contents.find('\n', value) - value);
  }

  static inline int port_ = 0;
  static inline StandinServer* server_ = nullptr;
  cr_base::ScopedTempDir temp_;
  cr_base::FilePath settings_folder_;
  int runs_ = 0;
};

// The game's own file text (CR LF line breaks) for `value`, as composed.
inline std::string SettingsFileText(const std::string& value) {
  return "[/Script/Pal.PalGameWorldSettings]\r\nOptionSettings=" + value;
}

// The pairs of a value text "(K=V,...)" as the model reads them.
inline std::vector<OptionSetting> PairsOf(const std::wstring& value) {
  OptionSettingList list;
  list.ParseValue(value);
  return list.settings();
}

#endif  // TESTS_CTL_CTL_TEST_FIXTURE_H_
