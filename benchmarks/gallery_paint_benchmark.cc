// Painting the host UI library's gallery window (every stock control, the
// layout of tests/platform/ui/data/gallery) on SDL's offscreen driver, at
// 100 % and 200 %: a full repaint, and the repaint after the pointer moves
// from one button to another (two hover changes: the old button's area and
// the new one's). Each paint includes handing the frame to the window.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "gallery_util.h"
#include "platform/base/message_loop.h"
#include "platform/ui/control_ui.h"
#include "platform/ui/sdl_event_pump.h"
#include "platform/ui/ui_messages.h"

namespace {

// The archive installed once for the process, as the program installs its
// skin.
bool InstallGallery() {
  static const bool installed = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    static const std::string archive = gallery::MakeArchive();
    if (archive.empty() || !ui::InstallSdlEventPump())
      return false;
    CPaintManagerUI::SetResourceType(CPaintManagerUI::kResourceZipInMemory);
    return CPaintManagerUI::SetResourceZip(archive.data(), static_cast<unsigned>(archive.size()));
  }();
  return installed;
}

// A gallery window, built and painted once.
class OpenGallery {
 public:
  explicit OpenGallery(int dpi) : window_(dpi) {
    ok_ = window_.Create(nullptr, L"Gallery", 0, 0) != nullptr;
    if (ok_)
      pm().PaintDirty();
  }
  bool ok() const { return ok_; }
  CPaintManagerUI& pm() { return window_.GetPaintManager(); }
  LPARAM CenterOf(const wchar_t* name) {
    const CControlUI* control = pm().FindControl(name);
    const RECT rc = control ? control->GetPos() : RECT{};
    return MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  }
  void MouseMove(LPARAM at) { window_.SendMessage(WM_MOUSEMOVE, 0, at); }

 private:
  cr_base::MessageLoopForUI loop_;
  gallery::GalleryWindow window_;
  bool ok_ = false;
};

// The gallery at the DPI of the benchmark's argument; null (the benchmark
// skipped with the reason) when it cannot open.
std::unique_ptr<OpenGallery> OpenOrSkip(benchmark::State& state) {
  if (!InstallGallery()) {
    state.SkipWithError("no offscreen display or no gallery archive");
    return nullptr;
  }
  auto gallery = std::make_unique<OpenGallery>(static_cast<int>(state.range(0)));
  if (!gallery->ok()) {
    state.SkipWithError("the gallery window did not open");
    return nullptr;
  }
  return gallery;
}

void BM_GalleryFullRepaint(benchmark::State& state) {
  const std::unique_ptr<OpenGallery> gallery = OpenOrSkip(state);
  if (!gallery)
    return;
  const SIZE size = gallery->pm().GetClientSize();
  for (auto _ : state) {
    gallery->pm().Invalidate();
    gallery->pm().PaintDirty();
  }
  state.counters["pixels"] = static_cast<double>(size.cx) * size.cy;
}
BENCHMARK(BM_GalleryFullRepaint)->Arg(96)->Arg(192)->Unit(benchmark::kMicrosecond);

void BM_GalleryHoverRepaint(benchmark::State& state) {
  const std::unique_ptr<OpenGallery> gallery = OpenOrSkip(state);
  if (!gallery)
    return;
  const LPARAM points[2] = {gallery->CenterOf(L"btn_ok"), gallery->CenterOf(L"btn_sprite")};
  int next = 0;
  double dirty_pixels = 0;
  for (auto _ : state) {
    gallery->MouseMove(points[next]);
    next = 1 - next;
    const CDuiRect dirty(gallery->pm().GetDirtyRect());
    dirty_pixels += static_cast<double>(dirty.GetWidth()) * dirty.GetHeight();
    gallery->pm().PaintDirty();
  }
  state.counters["dirty_pixels"] =
      benchmark::Counter(dirty_pixels, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GalleryHoverRepaint)->Arg(96)->Arg(192)->Unit(benchmark::kMicrosecond);

}  // namespace
