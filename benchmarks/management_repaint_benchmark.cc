// Painting the panel's main window on the real skin with the server
// management view open in the custom mode, so that the settings editor's
// rows (one per schema entry, 55 in the shipped skin) are built and laid
// out in their scrolling host: a full repaint at 100 % and 200 %, and the
// first opening of the custom mode (rows built, then the repaint showing
// them). Each paint includes handing the frame to the window, on SDL's
// offscreen driver.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <mutex>

#include "PublicModel/threads/BelvoThread.h"
#include "PublicModel/threads/BelvoThreadImpl.h"
#include "custom_control/ControlRegistry.h"
#include "main_window/MainWindow.h"
#include "platform/base/message_loop.h"
#include "platform/ui/container_ui.h"
#include "platform/ui/monitor.h"
#include "platform/ui/option_ui.h"
#include "platform/ui/paint_manager.h"
#include "platform/ui/sdl_event_pump.h"
#include "platform/ui/tab_layout_ui.h"
#include "platform/ui/window_wnd.h"
#include "shell/SkinArchive.h"
#include "skin/SkinResources.h"

namespace {

// The display, the skin and the control classes, once for the process, as
// start-up sets them up.
bool SetUpProcess() {
  static const bool ready = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    RegisterSkinResources();
    if (!ui::InstallSdlEventPump())
      return false;
    InstallSkinArchive();
    RegisterControlClasses();
    ui::SetWindowIconLoader([](const std::wstring& name) { return ReadSkinFile(name); });
    return true;
  }();
  return ready;
}

// The main window on monitors of `dpi`, shown on the management view with
// the first mode selected, as after a login, and painted once.
class OpenMainWindow {
 public:
  explicit OpenMainWindow(int dpi) {
    ui::SetMonitorDPIForTesting(dpi);
    window_ = std::make_unique<MainWindow>();
    if (!window_->CreateAndShow())
      return;
    auto* content = dynamic_cast<CTabLayoutUI*>(pm().FindControl(L"content_tab"));
    custom_mode_ = dynamic_cast<COptionUI*>(pm().FindControl(L"mode_custom"));
    host_ = dynamic_cast<CContainerUI*>(pm().FindControl(L"edit_item_host"));
    if (!content || !custom_mode_ || !host_)
      return;
    content->SelectItem(1);
    ui::ProcessPendingMessages();
    pm().PaintDirty();
    ok_ = true;
  }
  ~OpenMainWindow() {
    window_.reset();
    ui::SetMonitorDPIForTesting(0);
  }

  bool ok() const { return ok_; }
  CPaintManagerUI& pm() { return window_->GetPaintManager(); }
  int row_count() const { return host_->GetCount(); }

  // Chooses the custom mode as a click on its option does; the first time,
  // the editor's rows are built.
  void ChooseCustomMode() {
    custom_mode_->Selected(true);
    window_->SelectMode(custom_mode_);
  }

 private:
  cr_base::MessageLoopForUI loop_;
  BelvoThreadImpl ui_thread_{BelvoThread::UI, &loop_};
  std::unique_ptr<MainWindow> window_;
  COptionUI* custom_mode_ = nullptr;
  CContainerUI* host_ = nullptr;
  bool ok_ = false;
};

// The window at the DPI of the benchmark's argument; null (the benchmark
// skipped with the reason) when it cannot open.
std::unique_ptr<OpenMainWindow> OpenOrSkip(benchmark::State& state) {
  if (!SetUpProcess()) {
    state.SkipWithError("no offscreen display");
    return nullptr;
  }
  auto window = std::make_unique<OpenMainWindow>(static_cast<int>(state.range(0)));
  if (!window->ok()) {
    state.SkipWithError("the main window or its management view did not open");
    return nullptr;
  }
  return window;
}

void BM_ManagementCustomFullRepaint(benchmark::State& state) {
  const std::unique_ptr<OpenMainWindow> window = OpenOrSkip(state);
  if (!window)
    return;
  window->ChooseCustomMode();
  window->pm().PaintDirty();
  if (window->row_count() == 0) {
    state.SkipWithError("the settings editor built no rows");
    return;
  }
  const SIZE size = window->pm().GetClientSize();
  for (auto _ : state) {
    window->pm().Invalidate();
    window->pm().PaintDirty();
  }
  state.counters["rows"] = window->row_count();
  state.counters["pixels"] = static_cast<double>(size.cx) * size.cy;
}
BENCHMARK(BM_ManagementCustomFullRepaint)->Arg(96)->Arg(192)->Unit(benchmark::kMicrosecond);

// A fresh window per iteration (not timed); timed: choosing the custom mode
// and the paint that shows its rows.
void BM_ManagementCustomFirstOpen(benchmark::State& state) {
  if (!SetUpProcess()) {
    state.SkipWithError("no offscreen display");
    return;
  }
  int rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto window = std::make_unique<OpenMainWindow>(static_cast<int>(state.range(0)));
    if (!window->ok()) {
      state.SkipWithError("the main window or its management view did not open");
      break;
    }
    state.ResumeTiming();
    window->ChooseCustomMode();
    window->pm().PaintDirty();
    state.PauseTiming();
    rows = window->row_count();
    window.reset();
    state.ResumeTiming();
  }
  state.counters["rows"] = rows;
}
BENCHMARK(BM_ManagementCustomFirstOpen)->Arg(96)->Unit(benchmark::kMillisecond);

}  // namespace
