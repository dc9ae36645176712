#ifndef MAIN_WINDOW_MAINWINDOW_H_
#define MAIN_WINDOW_MAINWINDOW_H_

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "main_window/BvWindowBase.h"
#include "model/EditItemModel.h"
#include "model/OptionSetting.h"
#include "platform/base/time.h"
#include "platform/base/weak_ptr.h"

class COptionUI;
class EasyHttpRequest;
class CControlUI;
class CLabelUI;
class CRichEditUI;
class CustomSettingsEditor;
class EditItemUI;
class CTabLayoutUI;
class CVerticalLayoutUI;
class OptionSettingList;

// The panel's one window, built from "MainWindow.xml": page 0 of
// "content_tab" is the login view, page 1 the server management view with
// its mode choice, the custom settings editor, the confirmation popup and
// the restarting state. Toasts and the busy indicator are shared by both.
//
// Sections of the implementation: MainWindow.cc (initialisation, bindings,
// toast, busy state), MainWindowLogin.cc (token check, shop page),
// MainWindowManage.cc (popup, modes, the three server actions, restarting
// state), MainWindowEditor.cc (where the settings editor is hosted).
class MainWindow : public BvWindowBase {
 public:
  struct Settings {
    Settings();
    // The server-management API's base address, with a trailing "/".
    std::string api_base_address;
    // The shop site, with a trailing "/"; the shop page lies below it.
    std::wstring shop_site;
    // How long a toast stays.
    cr_base::TimeDelta toast_duration;
    // How long the actions are refused after a restart or a settings update.
    cr_base::TimeDelta restarting_duration;
  };

  enum class BusyVariant {
    kLogin,       // "token_edit" and "confirm_button" disabled
    kManagement,  // "content_tab" and "confirm_button" disabled
  };

  static constexpr wchar_t kWindowTitle[] = L"OxbrookToolWindow";
  static constexpr wchar_t kShopPage[] = L"topic/A00000006";

  MainWindow();
  explicit MainWindow(Settings settings);
  ~MainWindow() override;

  // Creates the window (no parent, the panel's title), centres and shows it.
  bool CreateAndShow();

  const wchar_t* GetWindowClassName() const override;
  std::wstring GetSkinFile() override;
  void InitWindow() override;
  void OnFinalMessage(HWND hwnd) override;

  // ---- shared by the views ----
  // Shows `text` in "floating_text", sized to it and centred, for the toast
  // duration. A newer toast is never hidden by an older one's timer.
  void ShowFloatingText(const std::wstring& text);
  void EnterBusy(BusyVariant variant);
  void LeaveBusy(BusyVariant variant);

  // ---- login view ----
  // Checks the token typed in "token_edit"; page 1 opens when it is accepted.
  void VerifyToken();
  // Opens the shop page in the user's browser.
  void OpenShopPage();

  // ---- server management view ----
  // Opens the confirmation popup for the action of `tag`, unless the server
  // is restarting (a toast says so instead).
  void AskToConfirm(uintptr_t tag);
  // Hides the popup and runs the action its tag names.
  void ConfirmAction();
  void SelectMode(COptionUI* option);
  void UpdateConfig();
  void RebootServer();
  void CleanRemoteFiles();

  // Reported by the settings editor whenever the validity of its rows as a
  // whole changes; decides whether "save_button" is enabled in custom mode.
  void OnEditorValidityChanged(bool all_rows_valid);

  // The server was just told to restart or reconfigure: actions are refused.
  bool restarting() const { return restarting_->load(); }
  const std::vector<EditItemModel>& schema_entries() const { return schema_entries_; }
  const OptionSettingList* option_list() const { return option_list_.get(); }
  Settings& settings() { return settings_; }

 private:
  void LookUpControls();
  void BindHandlers();
  void OnTokenTextChanged();
  void HidePopup();
  void HideFloatingText(uint64_t toast_serial);

  // Sends the request of a management action with the window busy; a
  // success shows `success_text` and, when `restarts`, starts the restarting
  // state.
  void RunManagementRequest(std::shared_ptr<EasyHttpRequest> request,
                            const wchar_t* success_text, bool restarts);
  void OnManagementReply(bool success, const std::string& body,
                         const wchar_t* success_text, bool restarts);
  void OnVerifyTokenReply(bool success, const std::string& body);
  void EnterRestarting();
  std::wstring CurrentToken() const;
  // The settings text for the selected mode: a preset file, or the editor's
  // rows merged into the option list (which is remembered first). nullopt,
  // with a toast naming the row, when an editor row holds a text it refuses.
  std::optional<std::wstring> SettingsTextForSelectedMode();

  // The settings editor inside "edit_item_host".
  void BuildEditorRows();
  std::vector<OptionSetting> EditorPairs() const;
  // Checks every row again (marking each) and gives the first invalid one.
  const EditItemUI* FirstInvalidEditorRow();

  Settings settings_;

  CTabLayoutUI* content_tab_ = nullptr;
  CRichEditUI* token_edit_ = nullptr;
  CControlUI* confirm_button_ = nullptr;
  CControlUI* charge_button_ = nullptr;
  CControlUI* reboot_btn_ = nullptr;
  CControlUI* clear_remote_btn_ = nullptr;
  CControlUI* save_button_ = nullptr;
  CTabLayoutUI* config_tab_ = nullptr;
  CVerticalLayoutUI* edit_item_host_ = nullptr;
  CControlUI* loading_layout_v_ = nullptr;
  CLabelUI* loading_text_ = nullptr;
  CLabelUI* floating_text_ = nullptr;
  CControlUI* popwarning_layout_ = nullptr;
  CLabelUI* warning_text_ = nullptr;
  CControlUI* ok_button_ = nullptr;
  CControlUI* cancel_button_ = nullptr;
  CControlUI* close_warning_ = nullptr;

  std::vector<EditItemModel> schema_entries_;
  std::unique_ptr<OptionSettingList> option_list_;
  // Shared with the reset task on the IO thread, which holds it weakly: the
  // task can never write into a window that is gone.
  std::shared_ptr<std::atomic<bool>> restarting_ =
      std::make_shared<std::atomic<bool>>(false);
  std::optional<bool> all_rows_valid_;
  // Made the first time the custom mode is chosen.
  std::unique_ptr<CustomSettingsEditor> editor_;
  uint64_t toast_serial_ = 0;

  // Last member: replies and timers die before the rest of the window.
  cr_base::WeakPtrFactory<MainWindow> weak_factory_{this};
};

#endif  // MAIN_WINDOW_MAINWINDOW_H_
