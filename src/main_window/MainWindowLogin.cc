// The login view: the token check and the shop page.

#include "main_window/MainWindow.h"

#include "platform/ui/rich_edit_ui.h"
#include "platform/ui/tab_layout_ui.h"
#include "service/ServerApi.h"
#include "shell/util.h"

namespace {

// Page of "content_tab" with the server management view.
constexpr int kManagementPage = 1;

}  // namespace

void MainWindow::OnTokenTextChanged() {
  if (confirm_button_ && token_edit_)
    confirm_button_->SetEnabled(!token_edit_->GetText().empty());
}

void MainWindow::VerifyToken() {
  EnterBusy(BusyVariant::kLogin);
  std::shared_ptr<EasyHttpRequest> request =
      ServerApi::VerifyToken(CurrentToken(), settings_.api_base_address);
  request->DoRequestAsync(
      [weak = weak_factory_.GetWeakPtr()](bool success, std::string* body) {
        if (MainWindow* window = weak.get())
          window->OnVerifyTokenReply(success, *body);
      });
}

void MainWindow::OnVerifyTokenReply(bool success, const std::string& body) {
  LeaveBusy(BusyVariant::kLogin);
  if (success) {
    if (content_tab_)
      content_tab_->SelectItem(kManagementPage);
    return;
  }
  ShowFloatingText(ServerApi::FailureMessage(body));
}

void MainWindow::OpenShopPage() {
  // The shell reports a failure in the log itself.
  ShellExeHelper(settings_.shop_site + kShopPage);
}
