/*
 * Drives the whole main window through its management view against a local HTTP server whose
 * requests are recorded. Each server action opens a confirmation popup whose tag names the action.
 * Confirming sends one request, the window stays busy until the reply, and a toast reports the
 * result. A successful reboot or config update starts a restarting state that refuses later
 * actions until its duration ends. Scenarios queued on the server before a click decide the next
 * reply. The tests also cover the mode pages, the custom editor's rows and what gets saved, and
 * replies that arrive after the window has closed or been destroyed.
 */
#include <optional>

#include "main_window/MainWindowTexts.h"
#include "model/LocalSettings.h"
#include "model/OptionSettingList.h"
#include "platform/ui/container_ui.h"
#include "main_window_test_fixture.h"
#include "platform/ui/option_ui.h"
#include "service/EasyHttpRequest.h"
#include "service/ServerApi.h"

namespace {

using main_window_texts::kCleanRemoteFilesTag;
using main_window_texts::kRebootTag;
using main_window_texts::kUpdateConfigTag;

// The toast shown when any of the three actions is clicked while restarting; in that case no popup
// opens and no request is sent.
constexpr wchar_t kRefusal[] = L"服务器重启中，请5~10分钟后再试";

class MainWindowManageTest : public MainWindowTest {
 protected:
  // The tag tells which action the popup's ok button will carry out; the tests compare it with the
  // main_window_texts tags.
  uintptr_t PopupTag() { return Find(L"popwarning_layout")->GetTag(); }

  // Confirms the open popup and waits for the reply.
  void ConfirmAndWait() {
    Click(L"ok_button");
    // Busy clears only once the reply has been handled, so the toast and the restarting state can
    // be read after this.
    ASSERT_TRUE(RunUntil([&] { return !Busy(); }));
    Settle();
  }
};

// One action: the button that asks for it, the tag and texts its popup must show, the request
// expected once it is confirmed, the success toast, and whether success starts the restarting
// state.
struct ActionCase {
  const wchar_t* button;
  uintptr_t tag;
  const wchar_t* warning;
  const wchar_t* ok_caption;
  const char* method;
  const char* path;
  const wchar_t* success_toast;
  bool restarts;
};

void PrintTo(const ActionCase& c, std::ostream* os) {
  *os << cr_base::SysWideToUTF8(c.button);
}

// Only the reboot and the config update restart the server; the wipe does not, which is why a
// reboot can be asked for straight after it.
const ActionCase kActions[] = {
    {L"reboot_btn", kRebootTag,
     L"重启预计需要5~10分钟。重启前请对游戏进行保存。是否确认重启服务器？", L"立即重启", "POST",
     "/api/zr_supplier/v1/server/reboot", L"服务重启成功，请5~10分钟后再尝试连接", true},
    {L"save_button", kUpdateConfigTag,
     L"保存修改数据需要重启服务器，重启预计需要5~10分钟。重启前请对游戏进行保存。是否确认更新配置？",
     L"立即配置", "POST", "/api/zr_supplier/v1/server/config/update",
     L"更新配置成功，请5~10分钟后再尝试连接", true},
    // The wipe's path is joined with a double slash.
    {L"clear_remote_btn", kCleanRemoteFilesTag, L"使用此功能会删除服务器上的所有存档，是否继续？",
     L"立即清理", "DELETE", "//api/zr_supplier/v1/server/delete/onfile", L"删除存档成功", false},
};

class MainWindowActionTest : public MainWindowManageTest,
                             public testing::WithParamInterface<ActionCase> {};

TEST_P(MainWindowActionTest, AsksFirstThenSendsAndReports) {
  const ActionCase& c = GetParam();
  OpenManaged();
  Click(c.button);
  ASSERT_TRUE(PopupShown());
  EXPECT_EQ(c.tag, PopupTag());
  EXPECT_EQ(c.warning, Find(L"warning_text")->GetText());
  EXPECT_EQ(c.ok_caption, Find(L"ok_button")->GetText());
  EXPECT_EQ(0u, server_->Requests().size());

  Click(L"ok_button");
  EXPECT_FALSE(PopupShown());
  // Busy: neither view reacts until the reply.
  EXPECT_TRUE(Busy());
  // While busy the whole content tab is disabled, so the second click below opens no popup and the
  // request count stays at one.
  EXPECT_FALSE(Find(L"content_tab")->IsEnabled());
  Click(c.button);
  EXPECT_FALSE(PopupShown());
  ASSERT_TRUE(RunUntil([&] { return !Busy(); }));
  EXPECT_TRUE(Find(L"content_tab")->IsEnabled());
  EXPECT_EQ(c.success_toast, ToastText());
  EXPECT_EQ(c.restarts, window_->restarting());

  const nlohmann::json records = server_->Requests();
  ASSERT_EQ(1u, records.size());
  EXPECT_EQ(c.method, records[0]["method"]);
  EXPECT_EQ(c.path, records[0]["path"]);
  EXPECT_EQ("ok", RecordHeader(records[0], "Token"));
}

TEST_P(MainWindowActionTest, AFailureSaysWhyAndStartsNoRestart) {
  const ActionCase& c = GetParam();
  OpenManaged();
  // The next request is answered with the expired-order refusal instead of success.
  ASSERT_TRUE(server_->QueueScenario("err403"));
  Click(c.button);
  ConfirmAndWait();
  EXPECT_EQ(L"该订单已过期，请续费后再试", ToastText());
  EXPECT_FALSE(window_->restarting());
  EXPECT_TRUE(Find(L"content_tab")->IsEnabled());
  // And the same action can be asked for again straight away.
  Click(c.button);
  EXPECT_TRUE(PopupShown());
}

TEST_P(MainWindowActionTest, CancelAndCloseLeaveTheTagAndSendNothing) {
  const ActionCase& c = GetParam();
  OpenManaged();
  // Both ways of dismissing the popup leave its tag as it was, and neither sends anything.
  for (const wchar_t* dismiss : {L"cancel_button", L"close_warning"}) {
    Click(c.button);
    ASSERT_TRUE(PopupShown());
    Click(dismiss);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(c.tag, PopupTag());
  }
  EXPECT_EQ(0u, server_->Requests().size());
}

TEST_P(MainWindowActionTest, IsRefusedWhileTheServerRestarts) {
  const ActionCase& c = GetParam();
  OpenManaged();
  Click(L"reboot_btn");
  ConfirmAndWait();
  ASSERT_TRUE(window_->restarting());
  // This keeps the reboot just sent from counting toward the zero requests expected below.
  ASSERT_TRUE(server_->Reset());

  Click(c.button);
  EXPECT_FALSE(PopupShown());
  // Every action, the reboot included, is refused by the same toast while restarting.
  EXPECT_EQ(kRefusal, ToastText());
  EXPECT_EQ(0u, server_->Requests().size());
}

// Instances are named by the button id, for example
// Actions/MainWindowActionTest.AsksFirstThenSendsAndReports/reboot_btn.
INSTANTIATE_TEST_SUITE_P(Actions, MainWindowActionTest, testing::ValuesIn(kActions),
                         [](const testing::TestParamInfo<ActionCase>& info) {
                           return cr_base::SysWideToUTF8(info.param.button);
                         });

// The toast shows a shortened, filtered message, while its tooltip keeps the whole message.
struct FailureToastCase {
  const char* scenario;
  std::wstring toast;    // what the toast shows
  std::wstring tooltip;  // the whole message
};

void PrintTo(const FailureToastCase& c, std::ostream* os) {
  *os << c.scenario;
}

// Concatenates piece the given number of times; zero or fewer gives an empty string.
std::wstring Repeated(const std::wstring& piece, int times) {
  std::wstring text;
  for (int i = 0; i < times; ++i)
    text += piece;
  return text;
}

class MainWindowFailureToastTest : public MainWindowManageTest,
                                   public testing::WithParamInterface<FailureToastCase> {};

TEST_P(MainWindowFailureToastTest, ShowsAShortSafeTextAndKeepsTheWholeInItsTooltip) {
  const FailureToastCase& c = GetParam();
  OpenManaged();
  ASSERT_TRUE(server_->QueueScenario(c.scenario));
  Click(L"reboot_btn");
  ConfirmAndWait();
  EXPECT_EQ(c.toast, ToastText());
  EXPECT_EQ(c.tooltip, Find(L"floating_text")->GetToolTip());
  // However long the message is, the toast never grows wider than 596.
  EXPECT_LE(Find(L"floating_text")->GetFixedWidth(), 596);
}

// 1000 copies of a nine-character phrase, 9000 characters in all, far past the toast's cut.
const std::wstring kLongMessage = Repeated(L"服务器正在维护中，", 1000);

INSTANTIATE_TEST_SUITE_P(
    Replies, MainWindowFailureToastTest,
    testing::Values(
        FailureToastCase{"longmsg", kLongMessage.substr(0, 79) + L"…", kLongMessage},
        // About 5 MB: not read, so not shown.
        FailureToastCase{"hugemsg", L"服务器连接失败，请稍后再试", L"服务器连接失败，请稍后再试"},
        // Control characters, line breaks, overrides and isolates removed.
        FailureToastCase{"unsafemsg", L"订单已过期  请续费后再试[2J", L"订单已过期  请续费后再试[2J"}),
    [](const testing::TestParamInfo<FailureToastCase>& info) {
      return std::string(info.param.scenario);
    });

// A wipe does not start restarting, so the reboot popup opens at once with the reboot tag.
TEST_F(MainWindowManageTest, AfterAWipeTheRestartPromptOpensAtOnce) {
  OpenManaged();
  Click(L"clear_remote_btn");
  ConfirmAndWait();
  ASSERT_EQ(L"删除存档成功", ToastText());
  Click(L"reboot_btn");
  EXPECT_TRUE(PopupShown());
  EXPECT_EQ(kRebootTag, PopupTag());
}

TEST_F(MainWindowManageTest, TheRestartingStateEndsOnTheIoThreadAfterItsTime) {
  MainWindow::Settings settings = TestSettings();
  // A 1 ms duration lets the test watch the restarting state end by itself.
  settings.restarting_duration = cr_base::TimeDelta::FromMilliseconds(1);
  OpenManaged(settings);
  Click(L"save_button");
  ConfirmAndWait();
  ASSERT_EQ(L"更新配置成功，请5~10分钟后再尝试连接", ToastText());
  // Once restarting has ended, the same action opens its popup again instead of being refused.
  ASSERT_TRUE(RunUntil([&] { return !window_->restarting(); }));
  Click(L"save_button");
  EXPECT_TRUE(PopupShown());
}

TEST_F(MainWindowManageTest, ModeChoiceAndEditingStayOpenWhileRestarting) {
  OpenManaged();
  Click(L"reboot_btn");
  ConfirmAndWait();
  ASSERT_TRUE(window_->restarting());
  // Choosing a mode is not refused while restarting.
  Click(L"mode_hardcore");
  EXPECT_EQ(2, Find<CTabLayoutUI>(L"config_tab")->GetCurSel());
}

TEST_F(MainWindowManageTest, EachModeShowsItsPageAndAllowsSaving) {
  OpenManaged();
  auto* config_tab = Find<CTabLayoutUI>(L"config_tab");
  EXPECT_EQ(0, config_tab->GetCurSel());
  EXPECT_TRUE(Find<COptionUI>(L"mode_standard")->IsSelected());
  // Each mode option maps to a config_tab page. The list ends on standard, so the view is left as
  // it opened.
  const std::pair<const wchar_t*, int> modes[] = {
      {L"mode_high_drop", 1}, {L"mode_hardcore", 2}, {L"mode_custom", 3}, {L"mode_standard", 0}};
  for (const auto& [option, page] : modes) {
    Click(option);
    EXPECT_TRUE(Find<COptionUI>(option)->IsSelected());
    EXPECT_EQ(page, config_tab->GetCurSel());
    EXPECT_TRUE(Find(L"save_button")->IsEnabled());
  }
}

TEST_F(MainWindowManageTest, TheSaveButtonFollowsTheEditorOnlyInCustomMode) {
  OpenManaged();
  Click(L"mode_custom");
  // Calls the window's handler directly, as the editor would when one of its rows turns invalid.
  window_->OnEditorValidityChanged(false);
  EXPECT_FALSE(Find(L"save_button")->IsEnabled());
  // A preset needs no rows.
  Click(L"mode_high_drop");
  EXPECT_TRUE(Find(L"save_button")->IsEnabled());
  // Back in custom mode, the last word of the editor stands.
  Click(L"mode_custom");
  // The editor's last reported validity is kept across mode switches and applies again on return
  // to custom mode.
  EXPECT_FALSE(Find(L"save_button")->IsEnabled());
  window_->OnEditorValidityChanged(true);
  EXPECT_TRUE(Find(L"save_button")->IsEnabled());
}

class MainWindowPresetTest : public MainWindowManageTest,
                             public testing::WithParamInterface<int> {};

TEST_P(MainWindowPresetTest, SavingAPresetSendsItsFileByteForByte) {
  const int mode = GetParam();
  // The mode index 0 to 2 picks both the option and the preset file PalWorldSettings1 to 3.ini.
  const wchar_t* options[] = {L"mode_standard", L"mode_high_drop", L"mode_hardcore"};
  OpenManaged();
  Click(options[mode]);
  Click(L"save_button");
  ConfirmAndWait();
  const nlohmann::json records = server_->Requests();
  ASSERT_EQ(1u, records.size());
  const std::string preset =
      ReadSkinFile(L"PalWorldSettings" + std::to_wstring(mode + 1) + L".ini");
  // rfind at position 0 is a starts-with check: the preset begins with the section header and
  // CRLF, which must reach the body unchanged.
  ASSERT_EQ(0u, preset.rfind("[/Script/Pal.PalGameWorldSettings]\r\n", 0));
  // The body is "config=" followed by the file's bytes exactly as stored.
  EXPECT_EQ("config=" + preset, RecordBody(records[0]));
}

INSTANTIATE_TEST_SUITE_P(Presets, MainWindowPresetTest, testing::Values(0, 1, 2));

// The rows do not exist until custom mode is first entered. Afterwards they are kept, so the same
// first-row object is found on return.
TEST_F(MainWindowManageTest, TheCustomModeBuildsItsRowsOnceAndKeepsThem) {
  OpenManaged();
  auto* host = Find<CContainerUI>(L"edit_item_host");
  EXPECT_EQ(0, host->GetCount());
  Click(L"mode_custom");
  ASSERT_EQ(55, host->GetCount());
  CControlUI* first_row = host->GetItemAt(0);
  Click(L"mode_standard");
  Click(L"mode_custom");
  EXPECT_EQ(55, host->GetCount());
  EXPECT_EQ(first_row, host->GetItemAt(0));
}

TEST_F(MainWindowManageTest, SavingTheCustomModeSendsTheRowsAndRemembersThemFirst) {
  OpenManaged();
  // A failing reply shows that the rows are remembered whether or not the service accepts them.
  ASSERT_TRUE(server_->QueueScenario("empty500"));
  Click(L"mode_custom");
  Click(L"save_button");
  ConfirmAndWait();
  EXPECT_EQ(L"服务器连接失败，请稍后再试", ToastText());
  const nlohmann::json records = server_->Requests();
  ASSERT_EQ(1u, records.size());
  const std::string body = RecordBody(records[0]);
  // The rows are sent in schema order inside the OptionSettings line, starting with
  // Difficulty=None.
  EXPECT_EQ(0u, body.rfind("config=[/Script/Pal.PalGameWorldSettings]\r\n"
                           "OptionSettings=(Difficulty=None,DayTimeSpeedRate=",
                           0))
      << body;
  // Every row's pair, once per key (two rows share bIsPvP).
  ASSERT_NE(nullptr, window_->option_list());
  // 55 rows give 54 settings because the list holds one pair per key.
  EXPECT_EQ(54u, window_->option_list()->settings().size());
  // Remembered although the service failed.
  const std::optional<cr_base::FilePath> remembered = LocalSettingsPath();
  ASSERT_TRUE(remembered);
  // The remembered file lies under the test's config_home_ directory.
  EXPECT_EQ(0u, remembered->value().rfind(config_home_.path().value(), 0));
  EXPECT_TRUE(std::filesystem::exists(remembered->value()));
}

TEST_F(MainWindowManageTest, SavingAPresetIgnoresTheEditor) {
  OpenManaged();
  Click(L"mode_custom");
  Click(L"mode_high_drop");
  Click(L"save_button");
  ConfirmAndWait();
  const nlohmann::json records = server_->Requests();
  ASSERT_EQ(1u, records.size());
  EXPECT_EQ("config=" + ReadSkinFile(L"PalWorldSettings2.ini"), RecordBody(records[0]));
  // A preset writes no local settings file, even though the custom rows were built earlier.
  EXPECT_FALSE(LocalSettingsPath() && std::filesystem::exists(LocalSettingsPath()->value()));
}

// Waits until the reply to the window's request has been handled: the
// stand-in answers requests in order, so a reply to a later request of our
// own comes after the window's.
class MainWindowClosedTest : public MainWindowManageTest {
 protected:
  void WaitForEarlierReplies() {
    // First makes sure the window's own request has reached the server, so the probe below is
    // queued behind it.
    ASSERT_TRUE(RunUntil([&] { return server_->Requests().size() >= 1; }));
    bool answered = false;
    std::shared_ptr<EasyHttpRequest> probe =
        ServerApi::RebootServer(L"ok", server_->BaseAddress());
    // The callback only flips the flag; RunUntilIdle then runs whatever the earlier reply queued.
    probe->DoRequestAsync([&answered](bool, std::string*) { answered = true; });
    ASSERT_TRUE(RunUntil([&] { return answered; }));
    loop_->RunUntilIdle();
  }
};

TEST_F(MainWindowClosedTest, AReplyAfterTheWindowClosedChangesNothing) {
  OpenManaged();
  Click(L"reboot_btn");
  Click(L"ok_button");
  ASSERT_TRUE(Busy());
  Click(L"closebtn");
  // A null handle means the native window is gone while the window object itself still exists.
  ASSERT_TRUE(RunUntil([&] { return window_->GetHWND() == nullptr; }));
  WaitForEarlierReplies();
  // Nothing was told of the success: still busy, no toast, no restarting.
  EXPECT_TRUE(Busy());
  EXPECT_FALSE(ToastShown());
  EXPECT_FALSE(window_->restarting());
}

TEST_F(MainWindowClosedTest, AReplyAfterTheWindowObjectIsGoneIsDropped) {
  Open();
  TypeToken("ok");
  Click(L"confirm_button");
  // The window object is destroyed while its login request is in flight; the late reply must then
  // be dropped without touching it.
  window_.reset();
  WaitForEarlierReplies();
}

// Writes three snapshots for viewing and asserts nothing about them.
TEST_F(MainWindowManageTest, RendersTheManagementViewAndThePopup) {
  OpenManaged();
  WritePng("management_view.png");
  Click(L"save_button");
  WritePng("management_popup.png");
  // The keyboard's place in the popup shows.
  pm().SetFocus(Find(L"ok_button"));
  WritePng("management_popup_ok_focused.png");
}

}  // namespace
