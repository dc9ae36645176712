#include "main_window/MainWindow.h"

#include <utility>

#include "custom_control/observable_util.h"
#include "main_window/CustomSettingsEditor.h"
#include "main_window/MainWindowTexts.h"
#include "main_window/ToastPlacement.h"
#include "main_window/ToastText.h"
#include "model/EditPALModel.h"
#include "model/LocalSettings.h"
#include "model/OptionSettingList.h"
#include "platform/base/logging.h"
#include "platform/base/message_loop.h"
#include "platform/base/strings/sys_string_conversions.h"
#include "platform/ui/dpi.h"
#include "platform/ui/label_ui.h"
#include "platform/ui/rich_edit_ui.h"
#include "platform/ui/tab_layout_ui.h"
#include "platform/ui/vertical_layout_ui.h"
#include "service/ServiceConfig.h"
#include "shell/SkinArchive.h"

namespace {

// The window icon's resource id.
constexpr UINT kIconResource = 139;
// Window style and extended style the panel's window is made with.
constexpr DWORD kWindowStyle = 0x96CA0000;
constexpr DWORD kWindowExStyle = 0x100;
// The layout's width when it cannot be read from the paint manager.
constexpr int kLayoutWidth = 596;

// `name` of the tree of `manager`, as class T; null (logged) when missing or
// of another class, so that a layout fault shows in the log rather than as a
// crash.
template <class T>
T* FindNamed(CPaintManagerUI& manager, const wchar_t* name) {
  CControlUI* control = manager.FindControl(name);
  T* typed = dynamic_cast<T*>(control);
  if (!typed) {
    LOG(ERROR) << "the layout has no usable control named "
               << cr_base::SysWideToUTF8(name);
  }
  return typed;
}

void SetEnabled(CControlUI* control, bool enabled) {
  if (control)
    control->SetEnabled(enabled);
}

void SetVisible(CControlUI* control, bool visible) {
  if (control)
    control->SetVisible(visible);
}

}  // namespace

MainWindow::Settings::Settings()
    : api_base_address(kApiBaseAddress),
      shop_site(cr_base::SysUTF8ToWide(kShopSite)),
      toast_duration(cr_base::TimeDelta::FromSeconds(5)),
      restarting_duration(cr_base::TimeDelta::FromSeconds(180)) {}

MainWindow::MainWindow() : MainWindow(Settings()) {}

MainWindow::MainWindow(Settings settings) : settings_(std::move(settings)) {}

MainWindow::~MainWindow() {
  // Replies and timers that arrive from now on find no window.
  weak_factory_.InvalidateWeakPtrs();
}

bool MainWindow::CreateAndShow() {
  if (!Create(nullptr, kWindowTitle, kWindowStyle, kWindowExStyle))
    return false;
  CenterWindow();
  ShowWindow(true);
  return true;
}

const wchar_t* MainWindow::GetWindowClassName() const {
  return L"MainWindow";
}

std::wstring MainWindow::GetSkinFile() {
  return L"MainWindow.xml";
}

void MainWindow::InitWindow() {
  SetIcon(kIconResource);
  BvWindowBase::InitWindow();
  SetIcon(kIconResource);

  LookUpControls();

  observable_util::BindGroupSelect(&m_pm, L"server_group",
                                   [this](COptionUI* option) { SelectMode(option); });

  if (warning_text_) {
    warning_text_->SetText(
        main_window_texts::ConfirmPromptForTag(main_window_texts::kUpdateConfigTag)
            ->warning_text);
  }
  SetEnabled(confirm_button_, false);

  option_list_ = std::make_unique<OptionSettingList>();
  LoadOptionSettings(option_list_.get(), ReadSkinFile);

  // A schema that is missing or unreadable leaves the editor without rows.
  EditPALModel schema;
  schema.Parse(ReadSkinFile(L"pal.json"));
  schema_entries_ = schema.configs;

  BindHandlers();
}

void MainWindow::OnFinalMessage(HWND hwnd) {
  // The window is gone: replies and timers still under way do nothing.
  weak_factory_.InvalidateWeakPtrs();
  BvWindowBase::OnFinalMessage(hwnd);
  // Nothing can show the panel again, however its window was closed.
  PostQuitMessage(0);
}

void MainWindow::LookUpControls() {
  content_tab_ = FindNamed<CTabLayoutUI>(m_pm, L"content_tab");
  token_edit_ = FindNamed<CRichEditUI>(m_pm, L"token_edit");
  confirm_button_ = FindNamed<CControlUI>(m_pm, L"confirm_button");
  charge_button_ = FindNamed<CControlUI>(m_pm, L"charge_button");
  reboot_btn_ = FindNamed<CControlUI>(m_pm, L"reboot_btn");
  clear_remote_btn_ = FindNamed<CControlUI>(m_pm, L"clear_remote_btn");
  save_button_ = FindNamed<CControlUI>(m_pm, L"save_button");
  config_tab_ = FindNamed<CTabLayoutUI>(m_pm, L"config_tab");
  edit_item_host_ = FindNamed<CVerticalLayoutUI>(m_pm, L"edit_item_host");
  loading_layout_v_ = FindNamed<CControlUI>(m_pm, L"loading_layout_v");
  loading_text_ = FindNamed<CLabelUI>(m_pm, L"loading_text");
  floating_text_ = FindNamed<CLabelUI>(m_pm, L"floating_text");
  popwarning_layout_ = FindNamed<CControlUI>(m_pm, L"popwarning_layout");
  warning_text_ = FindNamed<CLabelUI>(m_pm, L"warning_text");
  ok_button_ = FindNamed<CControlUI>(m_pm, L"ok_button");
  cancel_button_ = FindNamed<CControlUI>(m_pm, L"cancel_button");
  close_warning_ = FindNamed<CControlUI>(m_pm, L"close_warning");
}

void MainWindow::BindHandlers() {
  using main_window_texts::kCleanRemoteFilesTag;
  using main_window_texts::kRebootTag;
  using main_window_texts::kUpdateConfigTag;
  using observable_util::BindClick;

  BindClick(&m_pm, L"confirm_button", [this] { VerifyToken(); });
  BindClick(&m_pm, L"save_button", [this] { AskToConfirm(kUpdateConfigTag); });
  BindClick(&m_pm, L"closebtn", [this] {
    Close(1);
    PostQuitMessage(0);
  });
  BindClick(&m_pm, L"reboot_btn", [this] { AskToConfirm(kRebootTag); });
  BindClick(&m_pm, L"charge_button", [this] { OpenShopPage(); });
  BindClick(&m_pm, L"cancel_button", [this] { HidePopup(); });
  BindClick(&m_pm, L"close_warning", [this] { HidePopup(); });
  BindClick(&m_pm, L"clear_remote_btn", [this] { AskToConfirm(kCleanRemoteFilesTag); });
  BindClick(&m_pm, L"ok_button", [this] { ConfirmAction(); });

  auto* edit = dynamic_cast<observable_util::ObservableRichEdit*>(
      observable_util::GetObservable(token_edit_));
  if (edit)
    edit->OnTextChanged([this](TNotifyUI&) { OnTokenTextChanged(); });
}

void MainWindow::ShowFloatingText(const std::wstring& text) {
  if (!floating_text_)
    return;
  // A long message is cut for the toast (and only that much is measured);
  // the tooltip keeps it whole.
  floating_text_->SetText(ToastText(text));
  floating_text_->SetToolTip(text);

  const CDPI* dpi = m_pm.GetDPIObj();
  const int text_width = dpi->ScaleBack(floating_text_->MeasureText().cx);
  const int init_width = dpi->ScaleBack(m_pm.GetInitSize().cx);
  const ToastPlacement placement =
      PlaceToast(text_width, init_width > 0 ? init_width : kLayoutWidth);
  // The layout's own top stays; positions are kept at 100 %.
  const int y = dpi->ScaleBack(floating_text_->GetFixedXY().cy);
  floating_text_->SetFixedWidth(placement.width);
  floating_text_->SetFixedXY(SIZE{placement.x, y});
  floating_text_->SetVisible(true);

  // Each toast hides only itself: a newer one keeps its full time.
  const uint64_t serial = ++toast_serial_;
  if (cr_base::MessageLoop* loop = cr_base::MessageLoop::current()) {
    loop->PostDelayedTask(
        FROM_HERE,
        cr_base::BindWeak(&MainWindow::HideFloatingText, weak_factory_.GetWeakPtr(), serial),
        settings_.toast_duration);
  }
}

void MainWindow::HideFloatingText(uint64_t toast_serial) {
  if (toast_serial == toast_serial_)
    SetVisible(floating_text_, false);
}

void MainWindow::EnterBusy(BusyVariant variant) {
  if (variant == BusyVariant::kLogin)
    SetEnabled(token_edit_, false);
  else
    SetEnabled(content_tab_, false);
  SetEnabled(confirm_button_, false);
  SetVisible(loading_layout_v_, true);
}

void MainWindow::LeaveBusy(BusyVariant variant) {
  if (variant == BusyVariant::kLogin)
    SetEnabled(token_edit_, true);
  else
    SetEnabled(content_tab_, true);
  SetEnabled(confirm_button_, true);
  SetVisible(loading_layout_v_, false);
}

std::wstring MainWindow::CurrentToken() const {
  return token_edit_ ? token_edit_->GetText() : std::wstring();
}
