#ifndef TESTS_PLATFORM_UI_RENDER_TEST_UTIL_H_
#define TESTS_PLATFORM_UI_RENDER_TEST_UTIL_H_

#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/base/logging.h"
#include "platform/base/strings/sys_string_conversions.h"
#include "platform/ui/ui_types.h"
#include "ui_test_support.h"

// Pixel checks on a cairo image surface, and the drawing tests' data files.
namespace render_test {

inline std::string DataPath(const std::string& name) {
  return std::string(OXBROOK_UI_TEST_DATA) + "/render/" + name;
}

// Bytes of a data file by wide name; empty when missing (as a resource
// reader answers).
inline std::string ReadData(const std::wstring& name) {
  std::ifstream file(DataPath(cr_base::SysWideToUTF8(name)), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// An ARGB32 surface filled with one colour, with a cairo context on it.
class Canvas {
 public:
  Canvas(int width, int height, uint32_t fill = 0xFFFFFFFF)
      : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
        cr_(cairo_create(surface_)) {
    cairo_save(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr_, ((fill >> 16) & 0xFF) / 255.0, ((fill >> 8) & 0xFF) / 255.0,
                          (fill & 0xFF) / 255.0, (fill >> 24) / 255.0);
    cairo_paint(cr_);
    cairo_restore(cr_);
  }
  ~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* dc() const { return cr_; }
  int width() const { return cairo_image_surface_get_width(surface_); }
  int height() const { return cairo_image_surface_get_height(surface_); }

  // The premultiplied pixel at (x, y).
  uint32_t Pixel(int x, int y) const {
    cairo_surface_flush(surface_);
    const unsigned char* row =
        cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
    return reinterpret_cast<const uint32_t*>(row)[x];
  }

  // Smallest rectangle holding every pixel that differs from `background`
  // (empty when none does).
  CDuiRect InkBounds(uint32_t background) const {
    CDuiRect ink;
    for (int y = 0; y < height(); ++y)
      for (int x = 0; x < width(); ++x)
        if (Pixel(x, y) != background) ink.Join(CDuiRect(x, y, x + 1, y + 1));
    return ink;
  }

  // Writes the picture to render_out/<name> under the test's working folder
  // (the build folder), for a person to look at.
  void Save(const std::string& name) const {
    std::filesystem::create_directories("render_out");
    cairo_surface_write_to_png(surface_, ("render_out/" + name).c_str());
  }

 private:
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// Each channel of two pixels within `tolerance`.
inline bool Near(uint32_t a, uint32_t b, int tolerance = 2) {
  for (int shift = 0; shift < 32; shift += 8) {
    const int ca = (a >> shift) & 0xFF;
    const int cb = (b >> shift) & 0xFF;
    if (std::abs(ca - cb) > tolerance) return false;
  }
  return true;
}

using LogCollector = ui_test_support::LogCollector;

}  // namespace render_test

#endif  // TESTS_PLATFORM_UI_RENDER_TEST_UTIL_H_
