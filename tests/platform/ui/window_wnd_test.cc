// Windows on SDL: creation, geometry, closing, posting across threads, icons
// and frames on the window surface.

#include "platform/ui/window_wnd.h"

#include <SDL.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/monitor.h"
#include "platform/ui/sdl_event_pump.h"
#include "window_test_util.h"

namespace ui_test {
namespace {

// Worker threads post this message in the ordering test, with the thread's index in wparam and a
// per-thread sequence number in lparam.
constexpr UINT kActivateMessage = WM_USER + 112;  // 0x470

TEST_F(SdlWindowTest, CreateSendsWmCreateAndTakesTheSizeItsHandlerSets) {
  RecordingWindow window;
  bool visible_during_create = true;
  // Records visibility while WM_CREATE is handled and resizes there; creation must leave the
  // window hidden, and the only WM_SIZE must carry the handler's 320 by 240.
  window.on_message = [&](UINT message, WPARAM, LPARAM, LRESULT*) {
    if (message == WM_CREATE) {
      visible_during_create = window.IsWindowVisible();
      window.ResizeClient(320, 240);
    }
    return false;
  };
  HWND hwnd = window.Create(nullptr, L"OxbrookToolWindow", 0x96CA0000, 0x100);
  // The returned HWND is the window object's own address, and FromHandle maps it back to the
  // object.
  ASSERT_EQ(&window, hwnd);
  EXPECT_EQ(&window, CWindowWnd::FromHandle(hwnd));
  ASSERT_FALSE(window.messages.empty());
  // WM_CREATE must be the first message the window handles.
  EXPECT_EQ(WM_CREATE, window.messages.front().message);
  EXPECT_FALSE(visible_during_create);
  EXPECT_FALSE(window.IsWindowVisible());

  // One WM_SIZE, from the handler's ResizeClient; the default size is never
  // reported.
  const std::vector<Message> sizes = window.Of(WM_SIZE);
  ASSERT_EQ(1u, sizes.size());
  EXPECT_EQ(MAKELPARAM(320, 240), sizes[0].lparam);
  RECT client;
  ASSERT_TRUE(window.GetClientRect(&client));
  EXPECT_EQ((RECT{0, 0, 320, 240}), client);

  window.ShowWindow();
  EXPECT_TRUE(window.IsWindowVisible());

  window.CenterWindow();
  ui::MonitorInfo monitor;
  ASSERT_TRUE(ui::GetMonitorInfo(window.GetMonitor(), &monitor));
  const RECT& work = monitor.rcWork;
  // The window is centred in the work area: for a work area 1920 wide starting at 0, left = 0 +
  // (1920 - 320) / 2 = 800.
  const int left = work.left + (work.right - work.left - 320) / 2;
  const int top = work.top + (work.bottom - work.top - 240) / 2;
  RECT placed;
  ASSERT_TRUE(window.GetWindowRect(&placed));
  EXPECT_EQ((RECT{left, top, left + 320, top + 240}), placed);
  // The last WM_MOVE carries the new top-left corner packed into lparam.
  EXPECT_EQ(MAKELPARAM(left, top), window.Of(WM_MOVE).back().lparam);
}

// A window 200 wider and 100 taller than the work area would centre at offsets of -100 and -50;
// instead its top-left must sit on the work area's corner.
TEST_F(SdlWindowTest, CenterWindowKeepsAnOversizedWindowsCornerOnTheDisplay) {
  ui::MonitorInfo monitor;
  ASSERT_TRUE(ui::GetMonitorInfo(0, &monitor));
  const int width = monitor.rcWork.right - monitor.rcWork.left + 200;
  const int height = monitor.rcWork.bottom - monitor.rcWork.top + 100;
  auto window = MakeWindow(width, height);
  window->CenterWindow();
  RECT placed;
  ASSERT_TRUE(window->GetWindowRect(&placed));
  EXPECT_EQ(monitor.rcWork.left, placed.left);
  EXPECT_EQ(monitor.rcWork.top, placed.top);
}

TEST_F(SdlWindowTest, FailedWmCreateDestroysTheWindow) {
  RecordingWindow window;
  // Answers -1 only to WM_CREATE; Create must then return null, send one WM_DESTROY, run the final
  // message once and remove the handle from the map.
  window.on_message = [](UINT message, WPARAM, LPARAM, LRESULT* result) {
    *result = -1;
    return message == WM_CREATE;
  };
  EXPECT_EQ(nullptr, window.Create(nullptr, L"Refused", 0, 0));
  EXPECT_EQ(nullptr, window.GetHWND());
  EXPECT_EQ(1u, window.Of(WM_DESTROY).size());
  EXPECT_EQ(1, window.final_messages);
  EXPECT_EQ(nullptr, CWindowWnd::FromHandle(&window));
}

// The window deletes itself in OnFinalMessage, as top-level windows do; a
// message posted to it after Close finds it gone and is dropped.
TEST_F(SdlWindowTest, CloseDestroysOnTheLoopAndLeavesOnlyAHarmlessStaleHandle) {
  std::vector<UINT> seen;
  bool finished = false;
  // Created with new because on_final deletes it; the test must not touch the object once the loop
  // has run.
  auto* window = new RecordingWindow;
  window->on_message = [&seen](UINT message, WPARAM, LPARAM, LRESULT*) {
    seen.push_back(message);
    return false;
  };
  window->on_final = [&finished, window](HWND) {
    finished = true;
    delete window;
  };
  HWND hwnd = window->Create(nullptr, L"Closing", 0, 0, 0, 0, 100, 100);
  ASSERT_NE(nullptr, hwnd);
  // Drops the messages seen during creation, so the comparison starts from Close.
  seen.clear();

  // Close only posts WM_CLOSE (the 7 goes with it), so the final message has not run yet.
  window->Close(7);
  EXPECT_FALSE(finished);  // closing is posted
  // Queued after the close request, so when its turn comes the window is already gone and the
  // message is dropped; it never shows up in `seen`.
  EXPECT_TRUE(window->PostMessage(WM_USER + 1));
  // The quit is queued after both messages, so the loop handles them before it exits.
  PostQuitMessage(0);
  RunLoop();

  EXPECT_TRUE(finished);
  EXPECT_EQ((std::vector<UINT>{WM_CLOSE, WM_DESTROY}), seen);
  EXPECT_EQ(nullptr, CWindowWnd::FromHandle(hwnd));
  // The stale handle is expected to do nothing: dispatching to it returns 0 and posting to it
  // fails.
  EXPECT_EQ(0, UIDispatchMessage(MSG{hwnd, WM_USER, 0, 0, 0}));
  EXPECT_FALSE(ui::PostUIMessage(MSG{hwnd, WM_USER, 0, 0, 0}));
}

TEST_F(SdlWindowTest, DestroyingItselfInAHandlerDefersTheFinalMessageUntilItReturns) {
  std::vector<std::string> order;
  auto* window = new RecordingWindow;
  // Destroys the window and then reads final_messages on the same object; it reads "0 final" only
  // because the final message waits until the handler returns.
  window->on_message = [&order, window](UINT message, WPARAM, LPARAM, LRESULT*) {
    if (message != WM_LBUTTONDOWN)
      return false;
    window->DestroyWindow();
    order.push_back("handler done, " + std::to_string(window->final_messages) + " final");
    return true;
  };
  window->on_final = [&order, window](HWND) {
    order.push_back("final");
    delete window;
  };
  HWND hwnd = window->Create(nullptr, L"Self-destroying", 0, 0, 0, 0, 50, 50);
  ASSERT_NE(nullptr, hwnd);
  UIDispatchMessage(MSG{hwnd, WM_LBUTTONDOWN, 0, 0, 0});
  EXPECT_EQ((std::vector<std::string>{"handler done, 0 final", "final"}), order);
}

// Messages posted from other threads (the second start's 0x470 among them)
// reach the window on the UI thread, each thread's in posting order.
TEST_F(SdlWindowTest, PostedMessagesFromOtherThreadsArriveInOrderOnTheUiThread) {
  // 2 threads times 300 posts gives 600 messages; the handler quits the loop on the 600th.
  constexpr int kThreads = 2;
  constexpr int kPerThread = 300;
  auto window = MakeWindow();
  std::vector<std::vector<LPARAM>> received(kThreads);
  int off_thread = 0;
  const std::thread::id ui_thread = std::this_thread::get_id();
  // Counts any message handled away from the thread that built the fixture, and appends lparam to
  // the list for the posting thread's index in wparam.
  window->on_message = [&](UINT message, WPARAM wparam, LPARAM lparam, LRESULT*) {
    if (message != kActivateMessage)
      return false;
    if (std::this_thread::get_id() != ui_thread)
      ++off_thread;
    received[wparam].push_back(lparam);
    if (received[0].size() + received[1].size() == kThreads * kPerThread)
      PostQuitMessage(0);
    return true;
  };

  std::vector<std::thread> posters;
  std::atomic<int> failures{0};
  for (int thread = 0; thread < kThreads; ++thread) {
    posters.emplace_back([&, thread] {
      for (int i = 0; i < kPerThread; ++i) {
        if (!window->PostMessage(kActivateMessage, thread, i))
          ++failures;
      }
    });
  }
  // RunLoop fails the test if the 600 messages do not all arrive within its limit; the posters are
  // joined afterwards because every std::thread must be joined before it is destroyed.
  RunLoop();
  for (std::thread& poster : posters)
    poster.join();

  EXPECT_EQ(0, failures.load());
  EXPECT_EQ(0, off_thread);
  std::vector<LPARAM> expected(kPerThread);
  for (int i = 0; i < kPerThread; ++i)
    expected[i] = i;
  // Each thread's sequence numbers must arrive as 0 to 299 in order; how the two threads
  // interleave is not checked.
  for (int thread = 0; thread < kThreads; ++thread)
    EXPECT_EQ(expected, received[thread]) << "thread " << thread;
}

// Steps to row y by pitch (in bytes, which can exceed width times 4), reads the 32-bit pixel,
// converts it through the surface's format and returns it as 0xRRGGBB.
uint32_t SurfacePixel(SDL_Surface* surface, int x, int y) {
  const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
  Uint8 r, g, b;
  SDL_GetRGB(reinterpret_cast<const uint32_t*>(row)[x], surface->format, &r, &g, &b);
  return (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
}

// Premultiplied pixels shown on a window without alpha: the image over black.
TEST_F(SdlWindowTest, PresentFrameCopiesOnlyTheDirtyPartToTheWindowSurface) {
  constexpr int kWidth = 8;
  constexpr int kHeight = 4;
  auto window = MakeWindow(kWidth, kHeight);
  SDL_Surface* surface = SDL_GetWindowSurface(window->GetSDLWindow());
  ASSERT_NE(nullptr, surface);
  ASSERT_EQ(4, surface->format->BytesPerPixel);
  // Fills the surface with blue first, so pixels that were never copied stay blue and stand out.
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0xFF));

  // Frame pixels are 0xAARRGGBB.
  std::vector<uint32_t> frame(kWidth * kHeight, 0xFFFF0000);  // opaque red
  // Alpha 0x80 with green already multiplied down to 0x80, so drawn over black it shows as
  // 0x008000.
  frame[1 * kWidth + 2] = 0x80008000;  // half-transparent green, premultiplied
  frame[1 * kWidth + 3] = 0x00000000;  // transparent
  frame[2 * kWidth + 2] = 0xFF00FF00;  // opaque green
  // The dirty rectangle {2, 1, 4, 3} covers columns 2 to 3 and rows 1 to 2, four pixels; the
  // stride is kWidth times 4 bytes.
  window->PresentFrame(frame.data(), kWidth * 4, kWidth, kHeight, RECT{2, 1, 4, 3});

  EXPECT_EQ(0x008000u, SurfacePixel(surface, 2, 1));
  EXPECT_EQ(0x000000u, SurfacePixel(surface, 3, 1));
  EXPECT_EQ(0x00FF00u, SurfacePixel(surface, 2, 2));
  EXPECT_EQ(0xFF0000u, SurfacePixel(surface, 3, 2));
  EXPECT_EQ(0x0000FFu, SurfacePixel(surface, 0, 0)) << "outside the dirty part";
  EXPECT_EQ(0x0000FFu, SurfacePixel(surface, 4, 1)) << "outside the dirty part";

  // A dirty rectangle reaching past the image is cut to it.
  window->PresentFrame(frame.data(), kWidth * 4, kWidth, kHeight, RECT{-5, -5, 100, 100});
  // The rectangle is cut to 0..8 by 0..4, so the whole frame is copied, corners included.
  EXPECT_EQ(0xFF0000u, SurfacePixel(surface, 0, 0));
  EXPECT_EQ(0xFF0000u, SurfacePixel(surface, kWidth - 1, kHeight - 1));
}

// Encodes a size-by-size ARGB32 image, which cairo starts fully transparent, into PNG bytes in
// memory; the stream callback appends each chunk to the string passed as closure.
std::string PngBytes(int size) {
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  std::string bytes;
  cairo_surface_write_to_png_stream(
      image,
      [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
      },
      &bytes);
  cairo_surface_destroy(image);
  return bytes;
}

TEST_F(SdlWindowTest, SetIconReadsTheResourceNamedForTheId) {
  auto window = MakeWindow();
  const std::string png = PngBytes(16);
  std::vector<std::wstring> asked;
  // Maps id 139 to logo.png; the loader records every name it is asked for and returns the PNG
  // only for that name, an empty string for any other.
  ui::SetIconResourceName(139, L"logo.png");
  ui::SetWindowIconLoader([&](const std::wstring& name) {
    asked.push_back(name);
    return name == L"logo.png" ? png : std::string();
  });
  window->SetIcon(139);
  window->SetIcon(140);  // no entry: the default name, missing here
  // Removes the loader so no later call reaches this lambda, which captures the test's locals.
  ui::SetWindowIconLoader(nullptr);
  EXPECT_EQ((std::vector<std::wstring>{L"logo.png", L"icon.png"}), asked);

  EXPECT_TRUE(window->SetIconFromPng(png));
  EXPECT_FALSE(window->SetIconFromPng("not a png"));
  // A PNG cut in half must be refused, just as plain text is.
  EXPECT_FALSE(window->SetIconFromPng(png.substr(0, png.size() / 2)));
}

// With OXBROOK_UI_SCREENSHOT set (tools/ui_window_screenshot.sh, under Xvfb)
// the frame is also looked for in a screenshot of the real display.
TEST_F(SdlWindowTest, ShownWindowDisplaysItsFrame) {
  constexpr int kWidth = 160;
  constexpr int kHeight = 120;
  // Opaque, and only its RGB bits are compared, because the surface pixel carries no alpha.
  constexpr uint32_t kColour = 0xFF2080C0;
  auto window = MakeWindow(kWidth, kHeight, 100, 80);
  window->ShowWindow();
  // Wait for the window to be mapped and exposed where there is a server.
  for (int round = 0; round < 200 && window->Of(WM_PAINT).empty(); ++round) {
    ui::ProcessPendingMessages();
    SDL_Delay(5);
  }
  const std::vector<uint32_t> frame(kWidth * kHeight, kColour);
  window->PresentFrame(frame.data(), kWidth * 4, kWidth, kHeight, RECT{0, 0, kWidth, kHeight});
  EXPECT_EQ(kColour & 0xFFFFFF,
            SurfacePixel(SDL_GetWindowSurface(window->GetSDLWindow()), kWidth / 2, kHeight / 2));

  const char* shot = std::getenv("OXBROOK_UI_SCREENSHOT");
  if (!shot)
    return;
  // Saves a screenshot of the whole root window to the named path, then samples it at the centre
  // of the window's screen rectangle.
  const std::string command = std::string("xwd -root -silent | convert xwd:- '") + shot + "'";
  ASSERT_EQ(0, std::system(command.c_str()));
  cairo_surface_t* image = cairo_image_surface_create_from_png(shot);
  ASSERT_EQ(CAIRO_STATUS_SUCCESS, cairo_surface_status(image));
  RECT placed;
  window->GetWindowRect(&placed);
  const int stride = cairo_image_surface_get_stride(image);
  const auto* data = cairo_image_surface_get_data(image);
  const int x = (placed.left + placed.right) / 2;
  const int y = (placed.top + placed.bottom) / 2;
  // cairo ARGB32 data is read as native 32-bit words; the alpha byte is masked off in the check.
  const uint32_t pixel = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
  cairo_surface_destroy(image);
  EXPECT_EQ(kColour & 0xFFFFFF, pixel & 0xFFFFFF) << "at " << x << "," << y << " of " << shot;
}

}  // namespace
}  // namespace ui_test
