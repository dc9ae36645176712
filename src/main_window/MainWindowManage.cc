// The server management view: the confirmation popup, the mode choice, the
// three server actions and the restarting state.

#include "main_window/MainWindow.h"

#include "PublicModel/threads/BelvoThread.h"
#include "main_window/EditItemUI.h"
#include "main_window/MainWindowTexts.h"
#include "model/LocalSettings.h"
#include "model/OptionSettingList.h"
#include "model/PresetText.h"
#include "platform/base/logging.h"
#include "platform/base/message_loop.h"
#include "platform/base/strings/string_number_conversions.h"
#include "platform/base/strings/sys_string_conversions.h"
#include "platform/ui/label_ui.h"
#include "platform/ui/option_ui.h"
#include "platform/ui/tab_layout_ui.h"
#include "platform/ui/vertical_layout_ui.h"
#include "service/ServerApi.h"
#include "shell/SkinArchive.h"

namespace {

// Page of "config_tab" with the custom settings editor; pages below it show
// the presets.
constexpr int kCustomModePage = 3;

}  // namespace

// The restarting check comes first, so no popup opens while actions are refused; a tag with no
// prompt opens nothing.
void MainWindow::AskToConfirm(uintptr_t tag) {
  if (restarting()) {
    ShowFloatingText(main_window_texts::kRestartingRefusal);
    return;
  }
  const main_window_texts::ConfirmPrompt* prompt =
      main_window_texts::ConfirmPromptForTag(tag);
  if (!popwarning_layout_ || !prompt)
    return;
  popwarning_layout_->SetVisible(true);
  // ConfirmAction reads this tag back to decide which action runs.
  popwarning_layout_->SetTag(tag);
  if (warning_text_)
    warning_text_->SetText(prompt->warning_text);
  if (ok_button_)
    ok_button_->SetText(prompt->ok_caption);
  // Nothing beneath takes input while it is open; Esc acts as "取消".
  m_pm.BeginModal(popwarning_layout_, cancel_button_);
}

void MainWindow::HidePopup() {
  if (popwarning_layout_)
    popwarning_layout_->SetVisible(false);
  // Ends the modal state that AskToConfirm began; cancel, close_warning and ConfirmAction all come
  // through here.
  m_pm.EndModal();
}

void MainWindow::ConfirmAction() {
  if (!popwarning_layout_)
    return;
  // The popup closes before the action, which may show a toast or the busy state; the switch then
  // reads the tag AskToConfirm stored.
  HidePopup();
  switch (popwarning_layout_->GetTag()) {
    case main_window_texts::kRebootTag:
      RebootServer();
      break;
    case main_window_texts::kUpdateConfigTag:
      UpdateConfig();
      break;
    case main_window_texts::kCleanRemoteFilesTag:
      CleanRemoteFiles();
      break;
    default:
      break;
  }
}

void MainWindow::SelectMode(COptionUI* option) {
  if (!option || !config_tab_)
    return;
  int page = 0;
  // The option's user data names the config_tab page, so "3" opens the custom editor.
  cr_base::StringToInt(cr_base::SysWideToUTF8(option->GetUserData()), &page);
  config_tab_->SelectItem(page);
  if (page == kCustomModePage) {
    // Until the editor has reported any validity, the button keeps its current state; afterwards
    // it follows the last report.
    if (all_rows_valid_ && save_button_)
      save_button_->SetEnabled(*all_rows_valid_);
    // Rows are built only into an empty host, so coming back to this page keeps the rows already
    // there.
    if (edit_item_host_ && edit_item_host_->GetCount() == 0)
      BuildEditorRows();
  } else if (save_button_) {
    // Preset pages have nothing to check, so they can always be saved.
    save_button_->SetEnabled(true);
  }
}

void MainWindow::OnEditorValidityChanged(bool all_rows_valid) {
  // Remembered even while a preset page shows, so SelectMode can apply it on return to the custom
  // page.
  all_rows_valid_ = all_rows_valid;
  if (save_button_ && config_tab_ && config_tab_->GetCurSel() == kCustomModePage)
    save_button_->SetEnabled(all_rows_valid);
}

std::optional<std::wstring> MainWindow::SettingsTextForSelectedMode() {
  // Pages 0 to 2 give preset files; page 3 and above use the editor's rows. Without config_tab,
  // page 0 is used.
  const int page = config_tab_ ? config_tab_->GetCurSel() : 0;
  if (page < kCustomModePage)
    return LoadPresetText(page, ReadSkinFile);
  // The rows are checked again as they are sent: a row is never sent or
  // remembered with a text it would refuse, however that text got there.
  if (const EditItemUI* row = FirstInvalidEditorRow()) {
    ShowFloatingText(main_window_texts::InvalidRowRefusal(row->entry().name));
    return std::nullopt;
  }
  // Pairs go into the option list in row order, before the list is saved and turned into text.
  for (const OptionSetting& pair : EditorPairs())
    option_list_->Set(pair);
  // Remembered before the request, whatever the service answers.
  SaveOptionSettings(*option_list_);
  return option_list_->ToFileText();
}

void MainWindow::UpdateConfig() {
  const std::optional<std::wstring> text = SettingsTextForSelectedMode();
  if (!text)
    return;
  // Passing true makes a success start the restarting state, as a reboot does; cleaning remote
  // files does not.
  RunManagementRequest(
      ServerApi::UpdateConfig(CurrentToken(), *text, settings_.api_base_address),
      main_window_texts::kUpdateConfigSucceeded, true);
}

void MainWindow::RebootServer() {
  RunManagementRequest(ServerApi::RebootServer(CurrentToken(), settings_.api_base_address),
                       main_window_texts::kRebootSucceeded, true);
}

void MainWindow::CleanRemoteFiles() {
  RunManagementRequest(
      ServerApi::CleanRemoteFiles(CurrentToken(), settings_.api_base_address),
      main_window_texts::kCleanRemoteFilesSucceeded, false);
}

void MainWindow::RunManagementRequest(std::shared_ptr<EasyHttpRequest> request,
                                      const wchar_t* success_text, bool restarts) {
  EnterBusy(BusyVariant::kManagement);
  // The callback holds only a weak pointer, so a reply arriving after the window is gone does
  // nothing.
  request->DoRequestAsync([weak = weak_factory_.GetWeakPtr(), success_text, restarts](
                              bool success, std::string* body) {
    if (MainWindow* window = weak.get())
      window->OnManagementReply(success, *body, success_text, restarts);
  });
}

void MainWindow::OnManagementReply(bool success, const std::string& body,
                                   const wchar_t* success_text, bool restarts) {
  // Busy ends on both outcomes; only a success shows success_text and may start the restarting
  // state.
  LeaveBusy(BusyVariant::kManagement);
  if (!success) {
    ShowFloatingText(ServerApi::FailureMessage(body));
    return;
  }
  ShowFloatingText(success_text);
  if (restarts)
    EnterRestarting();
}

void MainWindow::EnterRestarting() {
  // Actions are refused from here until the reset task runs, restarting_duration later (180 s by
  // default).
  restarting_->store(true);
  std::weak_ptr<std::atomic<bool>> flag = restarting_;
  // The task holds the flag weakly, so once the window is gone it finds nothing to reset.
  auto reset = [flag] {
    if (std::shared_ptr<std::atomic<bool>> restarting = flag.lock())
      restarting->store(false);
  };
  if (BelvoThread::PostTaskToThread(BelvoThread::IO, FROM_HERE, reset,
                                    settings_.restarting_duration))
    return;
  // Without the IO thread the state must still end, or the actions would
  // stay refused for the rest of the run.
  LOG(WARNING) << "the IO thread is not running; the restarting state ends on the UI thread";
  // The same reset runs on the current loop after the same delay.
  if (cr_base::MessageLoop* loop = cr_base::MessageLoop::current())
    loop->PostDelayedTask(FROM_HERE, reset, settings_.restarting_duration);
}
