// Drawing costs of the host UI library: a caption, a nine-patch image, SVG
// rendering at 200 %, and the text parsers on the paint path.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <string>

#include "platform/ui/draw_info.h"
#include "platform/ui/font_info.h"
#include "platform/ui/image_cache.h"
#include "platform/ui/render_engine.h"
#include "platform/ui/text_render.h"
#include "platform/ui/ui_defines.h"

namespace {

// A 24 x 24 icon served by BenchReader as "icon.svg" and rendered directly by BM_RenderSvgAt200.
constexpr char kIconSvg[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">
  <circle cx="12" cy="12" r="10" fill="#34D178"/>
  <path d="M7 12.5 L10.5 16 L17 8.5" fill="none" stroke="#FFFFFF" stroke-width="2.2"
        stroke-linecap="round" stroke-linejoin="round"/>
</svg>)";

// Owns a cairo image surface and the context drawing on it. The destructor frees the context
// before the surface it targets.
class Surface {
 public:
  Surface(int width, int height)
      : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
        cr_(cairo_create(surface_)) {}
  ~Surface() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }
  cairo_t* dc() const { return cr_; }

 private:
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// A cairo write callback: the closure is the std::string the PNG bytes collect in, and success is
// returned for each chunk so the whole stream is written.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// A 24 x 24 PNG with a rounded frame: the usual button background.
std::string NinePatchPng() {
  // Opaque green, then a translucent white 8 x 8 square in the centre, so with 8-pixel corners the
  // centre is exactly the part that stretches.
  Surface surface(24, 24);
  cairo_set_source_rgba(surface.dc(), 0.2, 0.8, 0.47, 1);
  cairo_paint(surface.dc());
  cairo_set_source_rgba(surface.dc(), 1, 1, 1, 0.6);
  cairo_rectangle(surface.dc(), 8, 8, 8, 8);
  cairo_fill(surface.dc());
  std::string png;
  cairo_surface_write_to_png_stream(cairo_get_target(surface.dc()), &AppendBytes, &png);
  return png;
}

// The PNG is built once and kept for the whole process behind a static pointer, so the lambda can
// read it without capturing anything. Any name other than the two served ones yields an empty
// string.
ui::ImageCache::Reader BenchReader() {
  static const std::string* png = new std::string(NinePatchPng());
  return [](const std::wstring& name) -> std::string {
    if (name == L"button.png") return *png;
    if (name == L"icon.svg") return kIconSvg;
    return std::string();
  };
}

void BM_DrawTextCaption(benchmark::State& state) {
  Surface surface(400, 60);
  TFontInfo font(L"微软雅黑", 14, false, false, false);
  // The benchmark's argument, 100 or 200, scales the font before drawing.
  font.UpdateForScale(static_cast<int>(state.range(0)));
  const std::wstring caption = L"服务器正在重启，请稍候 Server restarting";
  for (auto _ : state) {
    RECT rc{10, 10, 390, 50};
    ui::DrawTextInRect(surface.dc(), &font, rc, caption, 0xFF333333,
                       DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS);
  }
}
BENCHMARK(BM_DrawTextCaption)->Arg(100)->Arg(200);

void BM_MeasureCaption(benchmark::State& state) {
  // The font is never scaled here, so only the unscaled measurement is timed.
  TFontInfo font(L"微软雅黑", 14, false, false, false);
  const std::wstring caption = L"更新配置成功，请5~10分钟后再尝试连接";
  for (auto _ : state) benchmark::DoNotOptimize(ui::MeasureText(&font, caption, DT_SINGLELINE));
}
BENCHMARK(BM_MeasureCaption);

void BM_DrawNinePatchPng(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  Surface surface(600, 200);
  ui::ImageCache cache(BenchReader());
  TDrawInfo info;
  info.Parse(L"file='button.png' corner='8,8,8,8'", L"", static_cast<const CDPI*>(nullptr));
  // The destination grows with the scale: at 200 it is 240 x 72 (from 10,10 to 250,82), at 100 it
  // is 120 x 36.
  const RECT item{10, 10, 10 + 120 * scale / 100, 10 + 36 * scale / 100};
  for (auto _ : state) {
    // The cache lookup by image name happens on every pass, so its cost is timed along with the
    // draw.
    CRenderEngine::DrawImage(surface.dc(), cache.GetImage(info.sImageName), item,
                             RECT{0, 0, 600, 200}, info, scale);
  }
}
BENCHMARK(BM_DrawNinePatchPng)->Arg(100)->Arg(200);

void BM_RenderSvgAt200(benchmark::State& state) {
  const std::string svg = kIconSvg;
  for (auto _ : state) {
    // Each pass renders the SVG anew at scale 200 with no cache, unlike BM_DrawCachedSvgAt200.
    auto image = ui::ImageCache::RenderSvg(svg, 0, 0, 200, 0, nullptr);
    benchmark::DoNotOptimize(image.get());
  }
}
BENCHMARK(BM_RenderSvgAt200);

void BM_DrawCachedSvgAt200(benchmark::State& state) {
  Surface surface(100, 100);
  ui::ImageCache cache(BenchReader());
  TDrawInfo info;
  info.Parse(L"file='icon.svg' svgownsize='true' dest='0,0,24,24'", L"",
             static_cast<const CDPI*>(nullptr));
  // The destination is replaced after parsing with twice the parsed 24 x 24, matching the 200 %
  // scale.
  info.rcDest = RECT{0, 0, 48, 48};
  for (auto _ : state) {
    CRenderEngine::DrawImage(surface.dc(), cache.GetSvgImage(L"icon.svg", 0, 0, 200),
                             RECT{10, 10, 90, 90}, RECT{0, 0, 100, 100}, info, 200);
  }
}
BENCHMARK(BM_DrawCachedSvgAt200);

void BM_ParseImageText(benchmark::State& state) {
  TDrawInfo info;
  for (auto _ : state) {
    // The same TDrawInfo is parsed over on every pass, and uFade is kept live so the parse cannot
    // be dropped.
    info.Parse(L"file='btn_hot.png' source='0,0,120,36' corner='8,8,8,8' fade='200' dest='4,4,124,40'",
               L"", static_cast<const CDPI*>(nullptr));
    benchmark::DoNotOptimize(info.uFade);
  }
}
BENCHMARK(BM_ParseImageText);

void BM_ParseColor(benchmark::State& state) {
  for (auto _ : state) {
    // One colour with a percentage suffix and one eight-digit form, so both parse paths are timed.
    benchmark::DoNotOptimize(CRenderEngine::ParseColor(L"#34D178 14%"));
    benchmark::DoNotOptimize(CRenderEngine::ParseColor(L"#FF1F2329"));
  }
}
BENCHMARK(BM_ParseColor);

}  // namespace
