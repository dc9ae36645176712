#ifndef TESTS_MAIN_WINDOW_MAIN_WINDOW_TEST_FIXTURE_H_
#define TESTS_MAIN_WINDOW_MAIN_WINDOW_TEST_FIXTURE_H_

#include <cairo.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "PublicModel/threads/BelvoThreadImpl.h"
#include "custom_control/ControlRegistry.h"
#include "main_window/MainWindow.h"
#include "platform/base/message_loop.h"
#include "platform/base/scoped_temp_dir.h"
#include "platform/base/strings/sys_string_conversions.h"
#include "platform/base/thread.h"
#include "platform/ui/control_ui.h"
#include "platform/ui/label_ui.h"
#include "platform/ui/monitor.h"
#include "platform/ui/paint_manager.h"
#include "platform/ui/sdl_event_pump.h"
#include "platform/ui/tab_layout_ui.h"
#include "platform/ui/ui_messages.h"
#include "platform/ui/window_wnd.h"
#include "shell/SkinArchive.h"
#include "skin/SkinResources.h"
#include "standin_test.h"
#include "ui_test_support.h"

// The panel's main window on the real skin, in a real window on SDL's
// offscreen driver, talking to the hosting-service stand-in over loopback.
// The test thread's loop is the UI thread and a real IO thread runs, as in
// the program; the remembered settings go to a fresh folder per test.
// Input reaches the controls through the window's message entry, as the SDL
// pump delivers it.
class MainWindowTest : public StandinTest {
 protected:
  void SetUp() override {
    StandinTest::SetUp();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    static std::once_flag resources_once;
    std::call_once(resources_once, [] { RegisterSkinResources(); });
    ASSERT_TRUE(ui::InstallSdlEventPump());
    loop_ = std::make_unique<cr_base::MessageLoopForUI>();
    ui_thread_ = std::make_unique<BelvoThreadImpl>(BelvoThread::UI, loop_.get());
    io_thread_ = std::make_unique<BelvoThreadImpl>(BelvoThread::IO);
    io_thread_->StartWithOptions(
        cr_base::Thread::Options(cr_base::MessageLoop::TYPE_IO, 0));
    InstallSkinArchive();
    RegisterControlClasses();
    ui::SetWindowIconLoader([](const std::wstring& name) { return ReadSkinFile(name); });
    ASSERT_TRUE(config_home_.CreateUniqueTempDir());
    setenv("XDG_CONFIG_HOME", config_home_.path().value().c_str(), 1);
  }

  void TearDown() override {
    window_.reset();
    ui::SetMonitorDPIForTesting(0);
    io_thread_.reset();
    ui_thread_.reset();
    loop_.reset();
    unsetenv("XDG_CONFIG_HOME");
    StandinTest::TearDown();
  }

  // The window's settings in tests: the stand-in as the service, a shop
  // site on the same, and the usual timings.
  MainWindow::Settings TestSettings() const {
    MainWindow::Settings settings;
    settings.api_base_address = server_->BaseAddress();
    settings.shop_site = L"http://shop.test.invalid/";
    return settings;
  }

  // Opens the main window as the program does, on monitors of `dpi` (0: as
  // the machine reports), and paints it once so every control has its place.
  void Open(int dpi = 96) {
    Open(TestSettings(), dpi);
  }
  void Open(MainWindow::Settings settings, int dpi = 96) {
    ui::SetMonitorDPIForTesting(dpi);
    window_ = std::make_unique<MainWindow>(std::move(settings));
    ASSERT_TRUE(window_->CreateAndShow());
    Settle();
  }

  // Handles what is posted and paints, so that positions are current.
  void Settle() {
    ui::ProcessPendingMessages();
    if (window_ && window_->GetHWND())
      pm().PaintDirty();
  }

  CPaintManagerUI& pm() { return window_->GetPaintManager(); }

  template <class T = CControlUI>
  T* Find(const std::wstring& name) {
    T* control = dynamic_cast<T*>(pm().FindControl(name));
    EXPECT_NE(nullptr, control) << cr_base::SysWideToUTF8(name);
    return control;
  }

  LRESULT Send(UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
    return window_->SendMessage(message, wparam, lparam);
  }

  // A left click in the middle of `name`, as the pointer gives it.
  void Click(const std::wstring& name) {
    Settle();
    CControlUI* control = Find(name);
    ASSERT_NE(nullptr, control);
    const RECT& rc = control->GetPos();
    const LPARAM at = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    Send(WM_MOUSEMOVE, 0, at);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, at);
    Send(WM_LBUTTONUP, 0, at);
    Settle();
  }

  // Typing into the token edit (focused by a click first).
  void TypeToken(const std::string& utf8) {
    Click(L"token_edit");
    Send(WM_UI_TEXTINPUT, reinterpret_cast<WPARAM>(utf8.c_str()));
    Settle();
  }
  void Backspace(int times = 1) {
    for (int i = 0; i < times; ++i) {
      Send(WM_KEYDOWN, VK_BACK, 1);
      Send(WM_KEYUP, VK_BACK, 1 | (1 << 30));
    }
    Settle();
  }

  // Runs the UI loop until `done` holds; false when it does not within
  // `limit` (a guard against a hang, not a measurement). A quit posted by
  // the window only ends one round.
  bool RunUntil(const std::function<bool()>& done,
                std::chrono::seconds limit = std::chrono::seconds(20)) {
    return ui_test_support::RunLoopUntil(*loop_, done, limit);
  }

  // Logs in with `token` (a stand-in scenario name) and waits for the
  // management view.
  void LogIn(const std::string& token = "ok") {
    TypeToken(token);
    Click(L"confirm_button");
    ASSERT_TRUE(RunUntil([&] { return Find<CTabLayoutUI>(L"content_tab")->GetCurSel() == 1; }));
    Settle();
  }

  // Logged in on the management view, with the stand-in's records cleared.
  void OpenManaged(MainWindow::Settings settings) {
    Open(std::move(settings));
    LogIn();
    ASSERT_TRUE(server_->Reset());
  }
  void OpenManaged() { OpenManaged(TestSettings()); }

  bool PopupShown() { return Find(L"popwarning_layout")->IsVisible(); }
  bool Busy() { return Find(L"loading_layout_v")->IsVisible(); }
  bool ToastShown() { return Find(L"floating_text")->IsVisible(); }
  std::wstring ToastText() { return Find(L"floating_text")->GetText(); }

  // The window's client area as the screen shows it, written as a PNG into
  // the test's folder under the build tree.
  void WritePng(const std::string& name) {
    pm().Invalidate();
    pm().PaintDirty();
    const SIZE size = pm().GetClientSize();
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(pm().GetOffscreenBits()), CAIRO_FORMAT_ARGB32,
        size.cx, size.cy, pm().GetOffscreenStride());
    std::filesystem::create_directories("main_window_renders");
    EXPECT_EQ(CAIRO_STATUS_SUCCESS,
              cairo_surface_write_to_png(surface, ("main_window_renders/" + name).c_str()));
    cairo_surface_destroy(surface);
  }

  std::unique_ptr<cr_base::MessageLoopForUI> loop_;
  std::unique_ptr<BelvoThreadImpl> ui_thread_;
  std::unique_ptr<BelvoThreadImpl> io_thread_;
  cr_base::ScopedTempDir config_home_;
  std::unique_ptr<MainWindow> window_;
};

#endif  // TESTS_MAIN_WINDOW_MAIN_WINDOW_TEST_FIXTURE_H_
