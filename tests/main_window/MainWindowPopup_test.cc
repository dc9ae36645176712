// The confirmation popup holds the keyboard while it is open (keys pushed as
// SDL events through the window), and a custom set is checked row by row
// when it is sent: a row with a text it refuses is never sent or remembered.

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "main_window/EditItemUI.h"
#include "main_window/MainWindowTexts.h"
#include "main_window_test_fixture.h"
#include "model/LocalSettings.h"
#include "model/OptionSettingList.h"
#include "platform/ui/container_ui.h"
#include "platform/ui/rich_edit_ui.h"

namespace {

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class MainWindowPopupTest : public MainWindowTest {
 protected:
  void TearDown() override {
    SDL_SetModState(KMOD_NONE);
    MainWindowTest::TearDown();
  }

  Uint32 WindowId() { return SDL_GetWindowID(window_->GetSDLWindow()); }

  // A key pressed and released on the keyboard, with `mods` held.
  void PressKey(SDL_Keycode key, Uint16 mods = KMOD_NONE) {
    SDL_SetModState(static_cast<SDL_Keymod>(mods));
    ASSERT_TRUE(ui_test_support::PushKey(WindowId(), key, mods));
    Settle();
    SDL_SetModState(KMOD_NONE);
  }
  void TypeText(const std::string& utf8) {
    ASSERT_TRUE(ui_test_support::PushText(WindowId(), utf8));
    Settle();
  }

  std::wstring FocusName() {
    return pm().GetFocus() ? pm().GetFocus()->GetName() : L"(none)";
  }

  // The editor row of `key` (the custom mode is chosen first).
  EditItemUI* RowOf(const std::wstring& key) {
    auto* host = Find<CContainerUI>(L"edit_item_host");
    for (int i = 0; host && i < host->GetCount(); ++i) {
      auto* row = dynamic_cast<EditItemUI*>(host->GetItemAt(i));
      if (row && row->entry().key == key)
        return row;
    }
    ADD_FAILURE() << "no row for " << cr_base::SysWideToUTF8(key);
    return nullptr;
  }

  // Scrolls `edit` into view, clicks into it and selects its text.
  void ClickInto(CControlUI* edit) {
    Find<CContainerUI>(L"edit_item_host")->EnsureVisible(edit);
    Settle();
    const RECT& rc = edit->GetPos();
    const LPARAM at = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    Send(WM_MOUSEMOVE, 0, at);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, at);
    Send(WM_LBUTTONUP, 0, at);
    PressKey(SDLK_a, KMOD_CTRL);
  }

  bool Remembered() {
    const std::optional<cr_base::FilePath> path = LocalSettingsPath();
    return path && std::filesystem::exists(path->value());
  }

  std::string SentConfig() {
    const nlohmann::json records = server_->Requests();
    EXPECT_EQ(1u, records.size());
    return records.empty() ? std::string() : RecordBody(records[0]);
  }
};

TEST_F(MainWindowPopupTest, KeysWhileThePopupIsOpenStayInsideIt) {
  OpenManaged();
  Click(L"mode_custom");
  EditItemUI* row = RowOf(L"ServerName");
  ASSERT_NE(nullptr, row);
  CControlUI* edit = row->value_edit();
  ClickInto(edit);
  ASSERT_EQ(edit, pm().GetFocus());
  const std::wstring name = edit->GetText();

  // Opened with the focus in a row: the focus moves into the popup, and
  // what is typed reaches neither the row nor anything else beneath.
  window_->AskToConfirm(main_window_texts::kUpdateConfigTag);
  ASSERT_TRUE(PopupShown());
  EXPECT_EQ(L"close_warning", FocusName());
  TypeText("a\",Injected=\"1");
  PressKey(SDLK_BACKSPACE);
  PressKey(SDLK_DOWN);
  EXPECT_EQ(name, edit->GetText());
  EXPECT_FALSE(row->IsMarkedInvalid());
  EXPECT_TRUE(Find(L"save_button")->IsEnabled());

  // Tab and Shift+Tab go round the popup's three buttons.
  for (const wchar_t* next : {L"cancel_button", L"ok_button", L"close_warning"}) {
    PressKey(SDLK_TAB);
    EXPECT_EQ(next, FocusName());
  }
  PressKey(SDLK_TAB, KMOD_SHIFT);
  EXPECT_EQ(L"ok_button", FocusName());
  PressKey(SDLK_TAB, KMOD_SHIFT);
  EXPECT_EQ(L"cancel_button", FocusName());

  // Enter presses the focused "取消": closed, and the focus is back in the
  // row it came from.
  PressKey(SDLK_RETURN);
  EXPECT_FALSE(PopupShown());
  EXPECT_EQ(edit, pm().GetFocus());

  // Esc closes it as "取消" does.
  Click(L"save_button");
  ASSERT_TRUE(PopupShown());
  PressKey(SDLK_ESCAPE);
  EXPECT_FALSE(PopupShown());
  EXPECT_EQ(0u, server_->Requests().size());
  EXPECT_EQ(3, Find<CTabLayoutUI>(L"config_tab")->GetCurSel());

  // Enter on "立即配置" confirms; the row went out as it was.
  Click(L"save_button");
  PressKey(SDLK_TAB, KMOD_SHIFT);
  ASSERT_EQ(L"ok_button", FocusName());
  PressKey(SDLK_RETURN);
  EXPECT_FALSE(PopupShown());
  ASSERT_TRUE(RunUntil([&] { return !Busy(); }));
  const std::string sent = SentConfig();
  EXPECT_NE(std::string::npos,
            sent.find(",ServerName=\"" + cr_base::SysWideToUTF8(name) + "\","))
      << sent;
  EXPECT_EQ(std::string::npos, sent.find("Injected")) << sent;
}

TEST_F(MainWindowPopupTest, ARowMadeInvalidWhileThePopupIsOpenIsNotSent) {
  OpenManaged();
  Click(L"mode_custom");
  Click(L"save_button");
  ASSERT_TRUE(PopupShown());
  EditItemUI* row = RowOf(L"ServerName");
  ASSERT_NE(nullptr, row);
  row->value_edit()->SetText(L"a\",Injected=\"1");

  Click(L"ok_button");
  EXPECT_FALSE(PopupShown());
  EXPECT_FALSE(Busy());
  EXPECT_EQ(L"“服务器名称”的值无效，请修改后再保存", ToastText());
  EXPECT_TRUE(row->IsMarkedInvalid());
  EXPECT_FALSE(Find(L"save_button")->IsEnabled());
  EXPECT_FALSE(Remembered());
  loop_->RunUntilIdle();
  EXPECT_EQ(0u, server_->Requests().size());

  // Mended, it goes out.
  ClickInto(row->value_edit());
  TypeText("My Server");
  ASSERT_FALSE(row->IsMarkedInvalid());
  ASSERT_TRUE(Find(L"save_button")->IsEnabled());
  Click(L"save_button");
  Click(L"ok_button");
  ASSERT_TRUE(RunUntil([&] { return !Busy(); }));
  EXPECT_NE(std::string::npos, SentConfig().find(",ServerName=\"My Server\","));
  EXPECT_TRUE(Remembered());
}

TEST_F(MainWindowPopupTest, ARememberedValueOutOfRangeIsCaughtWhenSent) {
  OptionSettingList remembered;
  ASSERT_TRUE(remembered.ParseValue(L"(DayTimeSpeedRate=99.000000)"));
  ASSERT_TRUE(SaveOptionSettings(remembered));
  const std::string file_before = ReadFileBytes(LocalSettingsPath()->value());
  OpenManaged();
  Click(L"mode_custom");
  EditItemUI* row = RowOf(L"DayTimeSpeedRate");
  ASSERT_NE(nullptr, row);
  // Shown as remembered, not yet marked.
  EXPECT_EQ(L"99.000000", row->value_edit()->GetText());
  EXPECT_FALSE(row->IsMarkedInvalid());

  Click(L"save_button");
  Click(L"ok_button");
  EXPECT_EQ(L"“白天时间流速倍率”的值无效，请修改后再保存", ToastText());
  EXPECT_TRUE(row->IsMarkedInvalid());
  loop_->RunUntilIdle();
  EXPECT_EQ(0u, server_->Requests().size());
  EXPECT_EQ(file_before, ReadFileBytes(LocalSettingsPath()->value()));
}

}  // namespace
