#ifndef TESTS_PLATFORM_UI_LAYOUT_WINDOW_TEST_UTIL_H_
#define TESTS_PLATFORM_UI_LAYOUT_WINDOW_TEST_UTIL_H_

#include <SDL.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/scoped_temp_dir.h"
#include "platform/ui/paint_manager.h"
#include "platform/ui/window_impl_base.h"
#include "ui_test_support.h"
#include "zip_test_util.h"

// Real windows (SDL's offscreen driver) built from layout files written to a
// temporary skin folder, and reading the pixels of the whole window.
namespace layout_window_test {

// A folder of skin files, the resource path while the object lives.
class ScopedSkinFolder {
 public:
  ScopedSkinFolder() {
    EXPECT_TRUE(temp_.CreateUniqueTempDir());
    CPaintManagerUI::SetResourcePath(temp_.path().value());
  }
  ~ScopedSkinFolder() { CPaintManagerUI::SetResourcePath(""); }
  ScopedSkinFolder(const ScopedSkinFolder&) = delete;
  ScopedSkinFolder& operator=(const ScopedSkinFolder&) = delete;

  void Add(const std::string& name, const std::string& bytes) {
    zip_test::WriteBytes(std::filesystem::path(temp_.path().value()) / name, bytes);
  }

 private:
  cr_base::ScopedTempDir temp_;
};

// PNG bytes of a `width` x `height` image drawn by `paint`.
inline std::string PngBytes(int width, int height, const std::function<void(cairo_t*)>& paint) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  paint(cr);
  cairo_destroy(cr);
  std::string bytes;
  cairo_surface_write_to_png_stream(
      surface,
      [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
      },
      &bytes);
  cairo_surface_destroy(surface);
  return bytes;
}

// Fills (x, y, w, h) of `cr` with the premultiplied ARGB `argb`, replacing
// what was there.
inline void FillRect(cairo_t* cr, int x, int y, int w, int h, uint32_t argb) {
  const double a = (argb >> 24) / 255.0;
  auto channel = [&](int shift) { return a > 0 ? ((argb >> shift) & 0xFF) / 255.0 / a : 0.0; };
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr, channel(16), channel(8), channel(0), a);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
}

// A window built from the layout file `skin`; remembers the names of the
// controls that sent "click".
class LayoutWindow : public WindowImplBase {
 public:
  explicit LayoutWindow(std::wstring skin) : skin_(std::move(skin)) {}
  const wchar_t* GetWindowClassName() const override { return L"LayoutWindow"; }
  std::wstring GetSkinFile() override { return skin_; }
  void OnClick(TNotifyUI& msg) override { clicked.push_back(msg.pSender->GetName()); }

  std::vector<std::wstring> clicked;

 private:
  std::wstring skin_;
};

// The premultiplied pixel at (x, y) of the whole window: the client area and
// the shadow margin around it, as last painted.
inline uint32_t WindowPixel(CPaintManagerUI& pm, int x, int y) {
  const int margin = pm.GetShadowMargin();
  const int stride = pm.GetOffscreenStride();
  const auto* origin = reinterpret_cast<const uint8_t*>(pm.GetOffscreenBits()) -
                       static_cast<ptrdiff_t>(margin) * stride - margin * 4;
  return reinterpret_cast<const uint32_t*>(origin + static_cast<ptrdiff_t>(y) * stride)[x];
}

// The same in client coordinates.
inline uint32_t ClientPixel(CPaintManagerUI& pm, int x, int y) {
  const int margin = pm.GetShadowMargin();
  return WindowPixel(pm, x + margin, y + margin);
}

// Pushes a pointer move, press and release at (x, y) in pixels of the SDL
// window (as the window system reports them).
inline void PushClick(const CWindowWnd& window, int x, int y) {
  ui_test_support::PushClick(SDL_GetWindowID(window.GetSDLWindow()), x, y);
}

}  // namespace layout_window_test

#endif  // TESTS_PLATFORM_UI_LAYOUT_WINDOW_TEST_UTIL_H_
