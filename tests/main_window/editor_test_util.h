#ifndef TESTS_MAIN_WINDOW_EDITOR_TEST_UTIL_H_
#define TESTS_MAIN_WINDOW_EDITOR_TEST_UTIL_H_

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "custom_control/ControlRegistry.h"
#include "main_window/CustomSettingsEditor.h"
#include "main_window/EditItemUI.h"
#include "model/EditPALModel.h"
#include "model/OptionSettingList.h"
#include "platform/base/message_loop.h"
#include "platform/ui/container_ui.h"
#include "platform/ui/paint_manager.h"
#include "platform/ui/sdl_event_pump.h"
#include "platform/ui/tab_layout_ui.h"
#include "platform/ui/ui_messages.h"
#include "platform/ui/window_impl_base.h"
#include "shell/SkinArchive.h"
#include "skin/SkinResources.h"

// The settings editor in the program's own window layout: the skin linked
// into the test, installed as start-up installs it, "MainWindow.xml" built
// into a real window on SDL's offscreen driver with the control kit
// registered, the management view's custom page shown. Input reaches the
// controls through the window's message entry, as the SDL pump delivers it.
namespace editor_test {

// The program's layout, without the main window's own logic.
class SkinWindow : public WindowImplBase {
 public:
  const wchar_t* GetWindowClassName() const override { return L"EditorTestWindow"; }
  std::wstring GetSkinFile() override { return L"MainWindow.xml"; }
};

// The schema entries as the window loads them from the skin.
inline std::vector<EditItemModel> LoadSchema() {
  EditPALModel model;
  model.Parse(ReadSkinFile(L"pal.json"));
  return model.configs;
}

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    static std::once_flag resources_once;
    std::call_once(resources_once, [] { RegisterSkinResources(); });
    ASSERT_TRUE(ui::InstallSdlEventPump());
    loop_ = std::make_unique<cr_base::MessageLoopForUI>();
    InstallSkinArchive();
    RegisterControlClasses();

    window_ = std::make_unique<SkinWindow>();
    ASSERT_NE(nullptr, window_->Create(nullptr, L"Editor test", 0, 0));
    window_->ShowWindow();
    ui::ProcessPendingMessages();
    auto* content = dynamic_cast<CTabLayoutUI*>(pm().FindControl(L"content_tab"));
    auto* config = dynamic_cast<CTabLayoutUI*>(pm().FindControl(L"config_tab"));
    host_ = dynamic_cast<CContainerUI*>(pm().FindControl(L"edit_item_host"));
    save_button_ = pm().FindControl(L"save_button");
    ASSERT_TRUE(content && config && host_ && save_button_);
    content->SelectItem(1);
    config->SelectItem(3);
    entries_ = LoadSchema();
  }

  void TearDown() override {
    SDL_SetModState(KMOD_NONE);
    editor_.reset();
    window_.reset();
    loop_.reset();
  }

  // An editor on the window's row host, wired as the window wires it: the
  // save button follows the all-rows state, and each report is recorded.
  void MakeEditor() {
    editor_ = std::make_unique<CustomSettingsEditor>(host_, &entries_, &options_,
                                                     [this](bool all_valid) {
                                                       reports_.push_back(all_valid);
                                                       save_button_->SetEnabled(all_valid);
                                                     });
  }
  // Builds the rows and lays them out.
  void Build() {
    if (!editor_)
      MakeEditor();
    editor_->BuildRows();
    pm().PaintDirty();
  }

  CPaintManagerUI& pm() { return window_->GetPaintManager(); }

  // The row at `index`, or the first (`nth` = 0) / later row for `key`.
  EditItemUI* Row(int index) { return dynamic_cast<EditItemUI*>(host_->GetItemAt(index)); }
  EditItemUI* RowOf(const std::wstring& key, int nth = 0) {
    for (EditItemUI* row : editor_->Rows()) {
      if (row->entry().key == key && nth-- == 0)
        return row;
    }
    ADD_FAILURE() << "no row for the key";
    return nullptr;
  }

  LRESULT Send(UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
    return window_->SendMessage(message, wparam, lparam);
  }
  // Clicks into `edit` (scrolled into view first), selects its whole text
  // and types `utf8` over it.
  void TypeInto(CControlUI* edit, const std::string& utf8) {
    host_->EnsureVisible(edit);
    pm().PaintDirty();
    const RECT& rc = edit->GetPos();
    const LPARAM at = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    Send(WM_MOUSEMOVE, 0, at);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, at);
    Send(WM_LBUTTONUP, 0, at);
    SDL_SetModState(KMOD_CTRL);
    Send(WM_KEYDOWN, 'A', 1);
    Send(WM_KEYUP, 'A', 1 | (1 << 30));
    SDL_SetModState(KMOD_NONE);
    if (utf8.empty()) {
      Send(WM_KEYDOWN, VK_BACK, 1);
      Send(WM_KEYUP, VK_BACK, 1 | (1 << 30));
    } else {
      Send(WM_UI_TEXTINPUT, reinterpret_cast<WPARAM>(utf8.c_str()));
    }
  }

  // The folder of the test executable (the build folder of these tests).
  static std::filesystem::path BuildFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
  }

  std::unique_ptr<cr_base::MessageLoopForUI> loop_;
  std::unique_ptr<SkinWindow> window_;
  CContainerUI* host_ = nullptr;
  CControlUI* save_button_ = nullptr;
  std::vector<EditItemModel> entries_;
  OptionSettingList options_;
  std::vector<bool> reports_;
  std::unique_ptr<CustomSettingsEditor> editor_;
};

}  // namespace editor_test

#endif  // TESTS_MAIN_WINDOW_EDITOR_TEST_UTIL_H_
