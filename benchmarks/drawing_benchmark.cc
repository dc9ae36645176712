// The control kit's drawing layer beside the plain cairo/pango code doing
// the same work: a ten-character caption through DrawSkiaText, and a
// window-sized gradient through DrawGradientRect.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <memory>
#include <string>

#include "custom_control/DrawGradientRect.h"
#include "custom_control/SkiaCanvasCache.h"
#include "custom_control/SkiaText.h"
#include "platform/base/at_exit.h"
#include "platform/ui/font_info.h"
#include "platform/ui/paint_manager.h"
#include "platform/ui/ui_defines.h"
#include "platform/ui/ui_messages.h"
#include "platform/ui/vertical_layout_ui.h"

namespace {

cr_base::AtExitManager g_at_exit;

constexpr int kWidth = 596, kHeight = 700;
const std::wstring kCaption = L"立即购买 Buy12";  // ten characters

// A paint manager without a window, painted once: it has offscreen pixels.
std::unique_ptr<CPaintManagerUI> PaintedManager() {
  auto pm = std::make_unique<CPaintManagerUI>();
  pm->Init(nullptr);
  pm->AttachDialog(new CVerticalLayoutUI());
  LRESULT result = 0;
  pm->MessageHandler(WM_SIZE, 0, MAKELPARAM(kWidth, kHeight), result);
  pm->PaintDirty();
  pm->AddFont(1, L"微软雅黑", 14, false, false, false);
  return pm;
}

void BM_CaptionDrawSkiaText(benchmark::State& state) {
  auto pm = PaintedManager();
  for (auto _ : state) {
    RECT box{20, 20, 220, 60};
    DrawSkiaText(pm.get(), kCaption, box, 0xFFFFFFFF, 1,
                 DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS);
  }
}
BENCHMARK(BM_CaptionDrawSkiaText)->Unit(benchmark::kMicrosecond);

// The plainest pango drawing of the same caption: one layout, shown.
void BM_CaptionPlainPango(benchmark::State& state) {
  auto pm = PaintedManager();
  cairo_t* cr = SkiaCanvasCache::GetInstance()->GetCanvas(pm.get())->cr();
  PangoFontDescription* font = pango_font_description_from_string("微软雅黑");
  pango_font_description_set_absolute_size(font, 14 * PANGO_SCALE);
  const std::string utf8 = "立即购买 Buy12";
  for (auto _ : state) {
    PangoLayout* layout = pango_layout_new(ui::SharedPangoContext());
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, utf8.data(), int(utf8.size()));
    cairo_move_to(cr, 20, 20);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
  }
  pango_font_description_free(font);
}
BENCHMARK(BM_CaptionPlainPango)->Unit(benchmark::kMicrosecond);

// Diagonal (the general case) and the default top to bottom.
void BM_FullWindowGradient(benchmark::State& state, const wchar_t* direction) {
  auto pm = PaintedManager();
  SkiaCanvas* canvas = SkiaCanvasCache::GetInstance()->GetCanvas(pm.get());
  for (auto _ : state) {
    DrawGradientRect(canvas, {0xFF3F8DF8, 0xFF34D178}, RectF(0, 0, kWidth, kHeight), direction,
                     0.8f, {0.0f, 1.0f});
  }
}
BENCHMARK_CAPTURE(BM_FullWindowGradient, 45deg, L"45deg")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FullWindowGradient, top_to_bottom, L"")->Unit(benchmark::kMicrosecond);

// The plainest cairo fill with the same linear gradient.
void BM_FullWindowGradientPlainCairo(benchmark::State& state) {
  auto pm = PaintedManager();
  cairo_t* cr = SkiaCanvasCache::GetInstance()->GetCanvas(pm.get())->cr();
  for (auto _ : state) {
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, kHeight, kWidth, 0);
    cairo_pattern_add_color_stop_rgba(pattern, 0, 0.25, 0.55, 0.97, 0.8);
    cairo_pattern_add_color_stop_rgba(pattern, 1, 0.2, 0.82, 0.47, 0.8);
    cairo_rectangle(cr, 0, 0, kWidth, kHeight);
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
  }
}
BENCHMARK(BM_FullWindowGradientPlainCairo)->Unit(benchmark::kMicrosecond);

}  // namespace
