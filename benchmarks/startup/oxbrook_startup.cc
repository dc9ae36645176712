// Start-up as one process, for timing from outside (for instance
// `perf stat -r 20 oxbrook_startup` or `time`): the skin installed, the
// control classes registered, the main window built from "MainWindow.xml",
// its first frame painted and written to a PNG, then a clean exit. No log
// file, no single-instance lock, no named threads but the UI thread: what
// the user waits for between starting the panel and seeing its window.
//
//   oxbrook_startup [FRAME.png]     (default: startup_frame.png)
//
// The window opens on SDL's offscreen driver unless SDL_VIDEODRIVER names
// another. Each step's end is printed in milliseconds since main() began.

#include <cairo.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "PublicModel/threads/BelvoThread.h"
#include "PublicModel/threads/BelvoThreadImpl.h"
#include "custom_control/ControlRegistry.h"
#include "main_window/MainWindow.h"
#include "platform/base/at_exit.h"
#include "platform/base/command_line.h"
#include "platform/base/message_loop.h"
#include "platform/ui/paint_manager.h"
#include "platform/ui/sdl_event_pump.h"
#include "platform/ui/window_wnd.h"
#include "shell/SkinArchive.h"
#include "skin/SkinResources.h"

namespace {

using Clock = std::chrono::steady_clock;

class StepClock {
 public:
  void Mark(const char* step) {
    const std::chrono::duration<double, std::milli> since = Clock::now() - start_;
    std::printf("%-28s %8.2f ms\n", step, since.count());
  }

 private:
  const Clock::time_point start_ = Clock::now();
};

bool WriteFrame(CPaintManagerUI& pm, const std::string& path) {
  const SIZE size = pm.GetClientSize();
  if (!pm.GetOffscreenBits() || size.cx <= 0 || size.cy <= 0)
    return false;
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(pm.GetOffscreenBits()), CAIRO_FORMAT_ARGB32, size.cx,
      size.cy, pm.GetOffscreenStride());
  const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return written;
}

}  // namespace

int main(int argc, char* argv[]) {
  StepClock clock;
  const std::string frame_path = argc > 1 ? argv[1] : "startup_frame.png";
  setenv("SDL_VIDEODRIVER", "offscreen", 0);

  cr_base::AtExitManager exit_manager;
  cr_base::CommandLine::Init(argc, argv);
  RegisterSkinResources();
  std::string why;
  if (!ui::InstallSdlEventPump(&why)) {
    std::fprintf(stderr, "oxbrook_startup: no display (%s)\n", why.c_str());
    return 1;
  }
  auto loop = std::make_unique<cr_base::MessageLoopForUI>();
  auto ui_thread = std::make_unique<BelvoThreadImpl>(BelvoThread::UI, loop.get());
  clock.Mark("display and UI loop");

  InstallSkinArchive();
  ui::SetWindowIconLoader([](const std::wstring& name) { return ReadSkinFile(name); });
  clock.Mark("skin installed");
  RegisterControlClasses();
  clock.Mark("control classes registered");

  auto window = std::make_unique<MainWindow>();
  if (!window->CreateAndShow()) {
    std::fprintf(stderr, "oxbrook_startup: the main window was not made\n");
    return 1;
  }
  clock.Mark("main window built");

  ui::ProcessPendingMessages();
  window->GetPaintManager().PaintDirty();
  clock.Mark("first frame painted");

  if (!WriteFrame(window->GetPaintManager(), frame_path)) {
    std::fprintf(stderr, "oxbrook_startup: cannot write %s\n", frame_path.c_str());
    return 1;
  }
  clock.Mark("frame written");

  window.reset();
  ui_thread.reset();
  loop.reset();
  clock.Mark("torn down");
  return 0;
}
