#ifndef TESTS_CUSTOM_CONTROL_DRAWING_TEST_UTIL_H_
#define TESTS_CUSTOM_CONTROL_DRAWING_TEST_UTIL_H_

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "custom_control/SkiaCanvas.h"
#include "kit_test_util.h"
#include "platform/base/at_exit.h"
#include "platform/base/scoped_temp_dir.h"

// Fixtures of the kit's drawing tests: pixels read back from a canvas, and
// windows whose images are small files written by the test.
namespace drawing_test {

inline int Alpha(uint32_t p) { return p >> 24; }
inline int Red(uint32_t p) { return (p >> 16) & 0xFF; }
inline int Green(uint32_t p) { return (p >> 8) & 0xFF; }
inline int Blue(uint32_t p) { return p & 0xFF; }

// A canvas of its own over transparent pixels.
class PixelCanvas {
 public:
  PixelCanvas(int width, int height, bool mirrored = false)
      : width_(width), pixels_(size_t(width) * height, 0),
        canvas_(pixels_.data(), width, height, width * 4, mirrored) {}
  SkiaCanvas* canvas() { return &canvas_; }
  uint32_t At(int x, int y) const { return pixels_[size_t(y) * width_ + x]; }
  const std::vector<uint32_t>& pixels() const { return pixels_; }

 private:
  int width_;
  std::vector<uint32_t> pixels_;
  SkiaCanvas canvas_;
};

// A 4 x 4 image of four colours: red upper-left, green upper-right, blue
// lower-left, white lower-right.
inline void WriteQuadrantPng(const std::string& path) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
  cairo_t* cr = cairo_create(surface);
  const double colours[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
  for (int i = 0; i < 4; ++i) {
    cairo_set_source_rgb(cr, colours[i][0], colours[i][1], colours[i][2]);
    cairo_rectangle(cr, (i % 2) * 2, (i / 2) * 2, 2, 2);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
}

// The same four colours as a 4 x 4 SVG.
inline void WriteQuadrantSvg(const std::string& path) {
  std::ofstream(path) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4">
<rect x="0" y="0" width="2" height="2" fill="#FF0000"/><rect x="2" y="0" width="2" height="2" fill="#00FF00"/>
<rect x="0" y="2" width="2" height="2" fill="#0000FF"/><rect x="2" y="2" width="2" height="2" fill="#FFFFFF"/>
</svg>)";
}

// A real window (SDL's offscreen driver) painted once, its images read from
// a temporary folder, and an exit manager of its own, so the canvas cache
// made during a test is deleted when the test ends.
class DrawingWindowTest : public kit_test::KitWindowTest {
 protected:
  void SetUp() override {
    KitWindowTest::SetUp();
    ASSERT_TRUE(images_.CreateUniqueTempDir());
    CPaintManagerUI::SetResourcePath(images_.path().value() + "/");
    WriteQuadrantPng(ImagePath("quad.png"));
    WriteQuadrantSvg(ImagePath("quad.svg"));
  }

  std::string ImagePath(const std::string& name) const {
    return images_.path().value() + "/" + name;
  }

  // The window's pixel at client (x, y), device columns (not mirrored).
  uint32_t Pixel(int x, int y) {
    const uint8_t* base = reinterpret_cast<const uint8_t*>(pm().GetOffscreenBits());
    return reinterpret_cast<const uint32_t*>(base + size_t(y) * pm().GetOffscreenStride())[x];
  }

  // Makes every pixel of the window transparent again.
  void ClearPixels() {
    auto* base = reinterpret_cast<uint8_t*>(pm().GetOffscreenBits());
    const SIZE size = pm().GetOffscreenSize();
    for (int y = 0; y < size.cy; ++y)
      std::memset(base + size_t(y) * pm().GetOffscreenStride(), 0, size_t(size.cx) * 4);
  }

  // Opens an empty transparent window of `width` x `height`.
  void OpenEmpty(int width = 100, int height = 80) {
    Open(L"<VerticalLayout name=\"root\"/>", width, height);
  }

  cr_base::ShadowingAtExitManager at_exit_;
  cr_base::ScopedTempDir images_;
};

}  // namespace drawing_test

#endif  // TESTS_CUSTOM_CONTROL_DRAWING_TEST_UTIL_H_
