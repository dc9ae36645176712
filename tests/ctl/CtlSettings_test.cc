// apply --file, show and diff: the game's own files of an early and a later
// version, values the setting rules refuse, a file the panel remembered, and
// the remembered file under writers running at once.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "ctl_test_fixture.h"
#include "model/LocalSettings.h"
#include "platform/base/strings/sys_string_conversions.h"

namespace {

std::string DataFile(const std::string& name) {
  return cr_base::FilePath(OXBROOK_CTL_TEST_DATA_DIR).Append(name).value();
}

std::string ReadText(const std::string& path) {
  std::string contents;
  EXPECT_TRUE(file_util::ReadFileToString(cr_base::FilePath(path), &contents)) << path;
  return contents;
}

// The OptionSettings value of a settings file's text.
std::wstring ValueOfFile(const std::string& text) {
  const size_t start = text.find("OptionSettings=") + std::string("OptionSettings=").size();
  const size_t end = text.find_first_of("\r\n", start);
  return cr_base::SysUTF8ToWide(text.substr(start, end == std::string::npos ? end : end - start));
}

using PairMap = std::map<std::wstring, std::wstring>;

PairMap MapOf(const std::vector<OptionSetting>& pairs) {
  PairMap map;
  for (const OptionSetting& pair : pairs)
    map.emplace(pair.key, pair.value);
  return map;
}

// The pairs as a sorted list: equal for the same set in any order.
std::vector<std::pair<std::wstring, std::wstring>> Sorted(const std::vector<OptionSetting>& pairs) {
  std::vector<std::pair<std::wstring, std::wstring>> sorted;
  for (const OptionSetting& pair : pairs)
    sorted.emplace_back(pair.key, pair.value);
  std::sort(sorted.begin(), sorted.end());
  return sorted;
}

OptionSettingList ListOf(const std::wstring& value) {
  OptionSettingList list;
  EXPECT_TRUE(list.ParseValue(value));
  return list;
}

// The standard preset's pairs, as a panel's full custom set starts.
std::wstring StandardValue() {
  std::string preset;
  EXPECT_TRUE(file_util::ReadFileToString(
      cr_base::FilePath(OXBROOK_SKIN_SOURCE_DIR).Append("PalWorldSettings1.ini"), &preset));
  return ValueOfFile(preset);
}

class CtlSettingsTest : public CtlTest {
 protected:
  // The settings text the one recorded update carried.
  std::string SentConfig() {
    const nlohmann::json records = server_->Requests();
    EXPECT_EQ(1u, records.size());
    if (records.size() != 1)
      return std::string();
    EXPECT_EQ("/api/zr_supplier/v1/server/config/update", records[0]["path"]);
    const auto params = RecordParams(records[0]);
    EXPECT_EQ(1u, params.size());
    return params.empty() ? std::string() : params[0].second;
  }

  // The panel's save of `value`.
  void PanelSaves(const std::wstring& value) {
    ASSERT_TRUE(SaveOptionSettings(ListOf(value)));
  }

  CtlProcess::Result Apply(const std::string& file, const std::vector<std::string>& more = {}) {
    std::vector<std::string> arguments = {"apply", "--file", file, "--token-file",
                                          TokenFile("ok")};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return Run(arguments);
  }
};

// The game's default files: every value is taken from the file, keys the
// panel's schema does not know are kept, and what is sent is remembered.
TEST_F(CtlSettingsTest, AppliesTheGamesOwnDefaultFiles) {
  struct Case {
    const char* file;
    size_t keys;
    const char* must_hold;  // a piece the later version's reader depends on
  };
  const Case cases[] = {
      {"DefaultPalWorldSettings-early.ini", 62, "DropItemMaxNum_UNKO=100"},
      {"DefaultPalWorldSettings-later.ini", 89, "CrossplayPlatforms=(Steam,Xbox,PS5,Mac)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(server_->Reset());
    // The panel remembered other values, and a key no file holds.
    PanelSaves(L"(ExpRate=3.000000,ServerName=\"Mine\",MyOwnKey=1)");

    const CtlProcess::Result result = Apply(DataFile(c.file));
    ASSERT_EQ(0, result.exit_code) << result.err;
    EXPECT_EQ("更新配置成功，请5~10分钟后再尝试连接\n", result.out);

    const std::string sent = SentConfig();
    ASSERT_TRUE(sent.starts_with("[/Script/Pal.PalGameWorldSettings]\r\nOptionSettings=("));
    EXPECT_TRUE(sent.ends_with(")"));
    EXPECT_NE(std::string::npos, sent.find(c.must_hold));
    const std::vector<OptionSetting> sent_pairs = PairsOf(ValueOfFile(sent));
    PairMap expected = MapOf(PairsOf(ValueOfFile(ReadText(DataFile(c.file)))));
    ASSERT_EQ(c.keys, expected.size());
    expected.emplace(L"MyOwnKey", L"1");
    EXPECT_EQ(expected, MapOf(sent_pairs));
    EXPECT_EQ(expected.size(), sent_pairs.size());  // no key twice

    // Remembered exactly as sent, as the panel's save does.
    EXPECT_EQ(cr_base::SysWideToUTF8(ValueOfFile(sent)), RememberedValue());
  }
}

// Where nothing can be remembered (the configuration folder cannot be made),
// the set is still sent, as the panel sends it, and the user is told.
TEST_F(CtlSettingsTest, UnrememberedSetIsStillSent) {
  const std::string not_a_folder = WriteFile("config-file", "");
  const CtlProcess::Result result =
      Run({"apply", "--file", DataFile("DefaultPalWorldSettings-early.ini"), "--token-file",
           TokenFile("ok")},
          {{"XDG_CONFIG_HOME", not_a_folder}});
  EXPECT_EQ(0, result.exit_code);
  EXPECT_EQ("更新配置成功，请5~10分钟后再尝试连接\n", result.out);
  EXPECT_NE(std::string::npos, result.err.find("未能保存")) << result.err;
  EXPECT_EQ(ValueOfFile(ReadText(DataFile("DefaultPalWorldSettings-early.ini"))).size(),
            ValueOfFile(SentConfig()).size());
}

// A file holding values the rules refuse: each is listed with its key and
// why, nothing is sent and nothing remembered.
TEST_F(CtlSettingsTest, RefusedValuesSendNothing) {
  struct Case {
    const char* what;
    std::string value;
    std::vector<std::string> refused_keys;
  };
  const Case cases[] = {
      {"AboveRange", "(ExpRate=25.000000,PalCaptureRate=1.500000)", {"ExpRate"}},
      {"WholeNumbersMisread",
       "(DropItemMaxNum=3e3,BaseCampWorkerMaxNum=+5,GuildPlayerMaxNum=50.5,CoopPlayerMaxNum=4)",
       {"DropItemMaxNum", "BaseCampWorkerMaxNum", "GuildPlayerMaxNum"}},
      {"DecimalWithExponent", "(DayTimeSpeedRate=1e0)", {"DayTimeSpeedRate"}},
      {"QuoteEscapedToInject", "(ServerName=\"a\\\",AdminPassword=\\\"b\")",
       {"ServerName", "AdminPassword"}},
      {"StrayQuoteInNumber", "(PublicPort=8211\")", {"PublicPort"}},
      {"UnquotedString", "(ServerName=Mine)", {"ServerName"}},
      {"SwitchAndChoice", "(RCONEnabled=Yes,DeathPenalty=Everything,bIsPvP=True)",
       {"DeathPenalty", "RCONEnabled"}},  // in the remembered set's order
  };
  PanelSaves(StandardValue());
  const std::string remembered_before = RememberedValue();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = WriteFile("bad.ini", SettingsFileText(c.value));
    const CtlProcess::Result result = Apply(file);
    EXPECT_EQ(2, result.exit_code);
    EXPECT_EQ("", result.out);
    // One line per refused key, "Key=value：reason", then the summary.
    std::vector<std::string> refused;
    size_t start = 0;
    while (start < result.err.size()) {
      const size_t end = result.err.find('\n', start);
      const std::string line = result.err.substr(start, end - start);
      const size_t equals = line.find('=');
      if (equals != std::string::npos && line.find("：") != std::string::npos)
        refused.push_back(line.substr(0, equals));
      start = end + 1;
    }
    EXPECT_EQ(c.refused_keys, refused) << result.err;
    EXPECT_NE(std::string::npos,
              result.err.find("有 " + std::to_string(c.refused_keys.size()) + " 项设置不合格"));
  }
  EXPECT_EQ(0u, server_->Requests().size());
  EXPECT_EQ(remembered_before, RememberedValue());
}

// Files that are not settings files at all.
TEST_F(CtlSettingsTest, UnusableFilesSendNothing) {
  const std::string fifo = temp_.path().Append("fifo.ini").value();
  ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
  struct Case {
    const char* what;
    std::string path;
    const char* expected_in_stderr;
  };
  const Case cases[] = {
      {"NoOptionSettingsLine", WriteFile("a.ini", "[/Script/Pal.PalGameWorldSettings]\n"),
       "没有 OptionSettings"},
      {"TwoOptionSettingsLines",
       WriteFile("b.ini", "OptionSettings=(ExpRate=1.000000)\nOptionSettings=(ExpRate=2.000000)\n"),
       "不止一行"},
      {"NoParentheses", WriteFile("c.ini", "OptionSettings=ExpRate=1.000000\n"), "圆括号"},
      {"NoPairs", WriteFile("d.ini", "OptionSettings=(nothing)\n"), "没有任何设置"},
      {"TooLarge", WriteFile("e.ini", "OptionSettings=(" + std::string(2 << 20, 'x') + ")"),
       "过大"},
      {"Fifo", fifo, "不是普通文件"},
      {"Missing", fifo + "-missing", "无法打开"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* command : {"apply", "diff"}) {
      const CtlProcess::Result result =
          Run({command, "--file", c.path, "--token-file", TokenFile("ok")});
      EXPECT_EQ(2, result.exit_code);
      EXPECT_NE(std::string::npos, result.err.find(c.expected_in_stderr)) << result.err;
    }
  }
  EXPECT_EQ(0u, server_->Requests().size());
  EXPECT_FALSE(file_util::PathExists(RememberedFile()));
}

// The panel's own remembered file given back as the settings file: the text
// sent is the very one the panel would send, and diff sees no change.
TEST_F(CtlSettingsTest, FileThePanelRemembered) {
  std::wstring value = StandardValue();
  value.replace(value.find(L"ExpRate=1.000000"), 16, L"ExpRate=5.000000");
  value.replace(value.find(L"ServerName=\"Default Palworld Server\""), 36,
                L"ServerName=\"我的服务器, 周末开\"");
  PanelSaves(value);
  const std::string panel_file = WriteFile("panel.ini", ReadText(RememberedFile().value()));

  CtlProcess::Result result = Run({"diff", "--file", panel_file});
  EXPECT_EQ(0, result.exit_code);
  EXPECT_EQ("没有任何改变\n", result.out);

  result = Apply(panel_file);
  ASSERT_EQ(0, result.exit_code) << result.err;
  EXPECT_EQ(cr_base::SysWideToUTF8(ListOf(value).ToFileText()), SentConfig());
  EXPECT_EQ(cr_base::SysWideToUTF8(value), RememberedValue());
}

// show prints the set the panel's editor starts from: the schema's defaults
// in its order when nothing is remembered, else the remembered set.
TEST_F(CtlSettingsTest, ShowPrintsTheRememberedSet) {
  CtlProcess::Result result = Run({"show"});
  ASSERT_EQ(0, result.exit_code) << result.err;
  ASSERT_TRUE(result.out.ends_with(")\r\n"));
  const std::vector<OptionSetting> defaults = PairsOf(ValueOfFile(result.out));
  ASSERT_EQ(54u, defaults.size());  // 55 entries, one key twice
  EXPECT_EQ((OptionSetting{L"Difficulty", L"None"}), defaults.front());
  EXPECT_EQ((OptionSetting{L"BanListURL", L"\"https://api.palworldgame.com/api/banlist.txt\""}),
            defaults.back());
  EXPECT_EQ(L"72", MapOf(defaults)[L"AutoResetGuildTimeNoOnlinePlayers"]);
  EXPECT_FALSE(file_util::PathExists(RememberedFile()));  // show writes nothing

  PanelSaves(StandardValue());
  result = Run({"show"});
  EXPECT_EQ(0, result.exit_code);
  EXPECT_EQ(SettingsFileText(RememberedValue()) + "\r\n", result.out);

  result = Run({"show", "--json"});
  EXPECT_EQ(0, result.exit_code);
  const nlohmann::json object = nlohmann::json::parse(result.out);
  EXPECT_EQ(true, object["ok"]);
  EXPECT_EQ(62u, object["settings"].size());
  EXPECT_EQ("Difficulty", object["settings"][0]["key"]);
  EXPECT_EQ(SettingsFileText(RememberedValue()) + "\r\n", object["text"]);
}

// diff lists what apply would change and sends nothing.
TEST_F(CtlSettingsTest, DiffListsChanges) {
  PanelSaves(StandardValue());
  const std::string remembered = RememberedValue();
  const std::string file = WriteFile(
      "changes.ini",
      SettingsFileText("(ExpRate=2.000000,ServerName=\"Default Palworld Server\",NewKey=1)"));

  CtlProcess::Result result = Run({"diff", "--file", file});
  EXPECT_EQ(0, result.exit_code) << result.err;
  EXPECT_EQ("~ ExpRate: 1.000000 -> 2.000000\n+ NewKey: 1\n", result.out);

  result = Run({"diff", "--file", file, "--json"});
  EXPECT_EQ(0, result.exit_code);
  const nlohmann::json changes = nlohmann::json::parse(result.out)["changes"];
  ASSERT_EQ(2u, changes.size());
  EXPECT_EQ("ExpRate", changes[0]["key"]);
  EXPECT_EQ("1.000000", changes[0]["before"]);
  EXPECT_EQ("2.000000", changes[0]["after"]);
  EXPECT_TRUE(changes[1]["before"].is_null());

  const std::string bad = WriteFile("bad.ini", SettingsFileText("(ExpRate=99)"));
  result = Run({"diff", "--file", bad});
  EXPECT_EQ(2, result.exit_code);
  EXPECT_NE(std::string::npos, result.err.find("ExpRate=99："));

  EXPECT_EQ(0u, server_->Requests().size());
  EXPECT_EQ(remembered, RememberedValue());
}

// Two tools applying different sets over and over while the panel saves a
// third: every read of the remembered file finds one whole set, and no
// temporary file is left behind.
TEST_F(CtlSettingsTest, ConcurrentWritersLeaveOneWholeSet) {
  auto variant = [](const std::wstring& name, const std::wstring& rate) {
    std::wstring value = StandardValue();
    value.replace(value.find(L"ExpRate=1.000000"), 16, L"ExpRate=" + rate);
    value.replace(value.find(L"ServerName=\"Default Palworld Server\""), 36,
                  L"ServerName=\"" + name + L"\"");
    return value;
  };
  const std::wstring sets[] = {variant(L"Tool A", L"2.000000"), variant(L"Tool B", L"3.000000"),
                               variant(L"Panel", L"4.000000")};
  std::vector<std::vector<std::pair<std::wstring, std::wstring>>> whole_sets;
  for (const std::wstring& set : sets)
    whole_sets.push_back(Sorted(PairsOf(set)));

  PanelSaves(sets[2]);
  const std::string file_a = WriteFile("a.ini", SettingsFileText(cr_base::SysWideToUTF8(sets[0])));
  const std::string file_b = WriteFile("b.ini", SettingsFileText(cr_base::SysWideToUTF8(sets[1])));
  const std::string token = TokenFile("ok");

  constexpr int kRounds = 12;
  std::atomic<int> tools_running{2};
  std::atomic<int> tool_failures{0};
  auto tool = [&](const std::string& file, const std::string& stem) {
    for (int round = 0; round < kRounds; ++round) {
      CtlProcess process({"apply", "--file", file, "--token-file", token}, Environment(),
                         stem + std::to_string(round));
      if (process.Wait().exit_code != 0)
        ++tool_failures;
    }
    --tools_running;
  };
  std::thread tool_a(tool, file_a, temp_.path().Append("a-run").value());
  std::thread tool_b(tool, file_b, temp_.path().Append("b-run").value());

  const OptionSettingList panel_set = ListOf(sets[2]);
  int reads = 0;
  int broken = 0;
  int panel_failures = 0;
  while (tools_running > 0) {
    if (!SaveOptionSettings(panel_set))
      ++panel_failures;
    const std::string text = ReadText(RememberedFile().value());
    ++reads;
    const bool one_line = text.find("OptionSettings=") == text.rfind("OptionSettings=");
    const auto pairs = Sorted(PairsOf(ValueOfFile(text)));
    if (!one_line || std::find(whole_sets.begin(), whole_sets.end(), pairs) == whole_sets.end())
      ++broken;
  }
  tool_a.join();
  tool_b.join();

  EXPECT_EQ(0, tool_failures);
  EXPECT_EQ(0, panel_failures);
  EXPECT_EQ(0, broken) << "of " << reads << " reads";
  EXPECT_EQ(static_cast<size_t>(2 * kRounds), server_->Requests().size());
  for (const auto& entry : std::filesystem::directory_iterator(settings_folder_.value()))
    EXPECT_EQ("VeDurAzazozEzavuv.ini", entry.path().filename()) << "left behind";
}

}  // namespace
