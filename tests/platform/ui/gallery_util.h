#ifndef TESTS_PLATFORM_UI_GALLERY_UTIL_H_
#define TESTS_PLATFORM_UI_GALLERY_UTIL_H_

// The gallery layout (data/gallery: every stock control) as the program
// would show it: zipped into a real archive, installed as the resource
// archive, built into a real window by WindowImplBase on SDL, painted into
// the paint manager's offscreen surface. Also the frame grabbing and
// comparing of the reference-image test, and the reference folder.
// Used by gallery_test.cc and the paint benchmark.

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ui/paint_manager.h"
#include "platform/ui/window_impl_base.h"
#include "zip_test_util.h"

namespace gallery {

inline std::filesystem::path DataFolder() {
  return std::filesystem::path(OXBROOK_UI_TEST_DATA) / "gallery";
}

inline bool IsReferenceFrame(const std::filesystem::path& path) {
  return path.filename().string().rfind("ref_", 0) == 0;
}

// A real zip of the layout, its font table and images (not the reference
// frames), as the build zips the skin.
inline std::string MakeArchive() {
  std::vector<zip_test::Member> members;
  for (const auto& entry : std::filesystem::directory_iterator(DataFolder())) {
    if (!entry.is_regular_file() || IsReferenceFrame(entry.path()))
      continue;
    members.push_back({entry.path().filename().string(), zip_test::ReadBytes(entry.path())});
  }
  std::sort(members.begin(), members.end(),
            [](const auto& a, const auto& b) { return a.name < b.name; });
  return zip_test::MakeWithPython(members);
}

// The gallery window at a DPI (96 = 100 %); the layout comes from the
// installed resource archive.
class GalleryWindow : public WindowImplBase {
 public:
  explicit GalleryWindow(int dpi) : dpi_(dpi) {}

  const wchar_t* GetWindowClassName() const override { return L"GalleryWindow"; }
  std::wstring GetSkinFile() override { return L"gallery.xml"; }
  void InitWindow() override {
    if (dpi_ != 96)
      m_pm.SetDPI(dpi_);
  }

 private:
  int dpi_;
};

// Pixels of a frame: premultiplied ARGB32, rows top-down, no padding.
struct Frame {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

inline Frame Grab(const CPaintManagerUI& pm) {
  Frame frame;
  const SIZE size = pm.GetClientSize();
  const uint32_t* bits = pm.GetOffscreenBits();
  if (!bits)
    return frame;
  frame.width = size.cx;
  frame.height = size.cy;
  frame.pixels.reserve(static_cast<size_t>(size.cx) * size.cy);
  for (int y = 0; y < size.cy; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(
        reinterpret_cast<const uint8_t*>(bits) + static_cast<size_t>(y) * pm.GetOffscreenStride());
    frame.pixels.insert(frame.pixels.end(), row, row + size.cx);
  }
  return frame;
}

inline bool WritePng(const Frame& frame, const std::filesystem::path& path) {
  std::filesystem::create_directories(path.parent_path());
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(frame.pixels.data())),
      CAIRO_FORMAT_ARGB32, frame.width, frame.height, frame.width * 4);
  const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}

// False when the file is missing or no PNG.
inline bool ReadPng(const std::filesystem::path& path, Frame* frame) {
  cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(png);
    return false;
  }
  // Whatever format cairo read, copied into ARGB32 rows.
  frame->width = cairo_image_surface_get_width(png);
  frame->height = cairo_image_surface_get_height(png);
  frame->pixels.assign(static_cast<size_t>(frame->width) * frame->height, 0);
  cairo_surface_t* target = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(frame->pixels.data()), CAIRO_FORMAT_ARGB32, frame->width,
      frame->height, frame->width * 4);
  cairo_t* cr = cairo_create(target);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, png, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(target);
  cairo_surface_destroy(target);
  cairo_surface_destroy(png);
  return true;
}

struct Difference {
  bool same_size = false;
  int differing = 0;  // pixels with a channel off by more than the tolerance
  Frame map;          // those pixels red on a dimmed copy of `actual`
};

inline Difference Compare(const Frame& actual, const Frame& expected, int tolerance) {
  Difference result;
  result.same_size = actual.width == expected.width && actual.height == expected.height;
  if (!result.same_size)
    return result;
  result.map = actual;
  for (size_t i = 0; i < actual.pixels.size(); ++i) {
    const uint32_t a = actual.pixels[i], e = expected.pixels[i];
    int delta = 0;
    for (int shift = 0; shift < 32; shift += 8)
      delta = std::max(delta, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                       static_cast<int>((e >> shift) & 0xFF)));
    if (delta > tolerance) {
      ++result.differing;
      result.map.pixels[i] = 0xFFFF0000;
    } else {
      result.map.pixels[i] = 0xFF000000 | ((a >> 2) & 0x3F3F3F);
    }
  }
  return result;
}

}  // namespace gallery

#endif  // TESTS_PLATFORM_UI_GALLERY_UTIL_H_
