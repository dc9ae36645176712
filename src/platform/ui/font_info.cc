#include "platform/ui/font_info.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/logging.h"
#include "platform/base/strings/sys_string_conversions.h"

namespace {

// Windows faces that layouts name, and what stands in for them here.
struct FaceAliases {
  std::vector<const char*> faces;
  // Installed families, listed in the order they are offered in each alias.
  std::vector<const char*> stand_ins;
};

const std::vector<FaceAliases>& AliasTable() {
  // Built on the first call and kept for the life of the process.
  static const std::vector<FaceAliases> table = {
      {{"微软雅黑", "Microsoft YaHei", "Microsoft YaHei UI", "黑体", "SimHei", "微软正黑体",
        "Microsoft JhengHei", "等线", "DengXian", "PingFang SC", "苹方", "Hiragino Sans GB"},
       {"Noto Sans CJK SC", "Source Han Sans SC", "WenQuanYi Micro Hei", "WenQuanYi Zen Hei",
        "Droid Sans Fallback"}},
      {{"宋体", "SimSun", "新宋体", "NSimSun", "仿宋", "FangSong", "楷体", "KaiTi", "华文宋体",
        "STSong"},
       {"Noto Serif CJK SC", "Source Han Serif SC", "AR PL UMing CN", "Noto Sans CJK SC"}},
      {{"Arial", "Helvetica", "Microsoft Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2"},
       {"Liberation Sans", "Arimo", "Nimbus Sans", "DejaVu Sans", "Noto Sans CJK SC"}},
      {{"Tahoma", "Verdana", "Segoe UI", "Calibri"},
       {"Noto Sans", "DejaVu Sans", "Liberation Sans", "Noto Sans CJK SC"}},
      {{"Times New Roman", "Georgia", "Cambria"},
       {"Liberation Serif", "Tinos", "Nimbus Roman", "DejaVu Serif", "Noto Serif CJK SC"}},
      {{"Consolas", "Courier New", "Lucida Console", "Courier"},
       {"Liberation Mono", "Cousine", "DejaVu Sans Mono", "Noto Sans Mono",
        "Noto Sans Mono CJK SC"}},
  };
  return table;
}

// A fontconfig configuration with one alias per face. Each alias *accepts*
// the stand-ins after the face, so an installed original still wins, and
// binds them as strongly as the face itself, so fontconfig does not prefer
// some other font for the language instead.
std::string AliasConfig() {
  std::string xml =
      "<?xml version=\"1.0\"?>\n"
      "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n";
  // Each face produces one line such as <alias
  // binding="same"><family>Arial</family><accept><family>Liberation
  // Sans</family>…</accept></alias>.
  for (const FaceAliases& group : AliasTable()) {
    for (const char* face : group.faces) {
      xml += "  <alias binding=\"same\"><family>";
      xml += face;
      xml += "</family><accept>";
      for (const char* stand_in : group.stand_ins) {
        xml += "<family>";
        xml += stand_in;
        xml += "</family>";
      }
      xml += "</accept></alias>\n";
    }
  }
  xml += "</fontconfig>\n";
  return xml;
}

// The family used when a font has no face name.
constexpr char kDefaultFamily[] = "sans-serif";

PangoFontDescription* MakeDescription(const TFontInfo& font, int scale_percent) {
  PangoFontDescription* desc = pango_font_description_new();
  const std::string family = cr_base::SysWideToUTF8(font.sFontName);
  // A font with no face name uses "sans-serif".
  pango_font_description_set_family(desc, family.empty() ? kDefaultFamily : family.c_str());
  // A 12-pixel font at 125 % becomes 15 pixels, and a size of 0 or less is treated as 1. Absolute
  // sizes are given in pango units, which is pixels × PANGO_SCALE.
  const double pixels = std::max(1, font.iSize) * scale_percent / 100.0;
  pango_font_description_set_absolute_size(desc, pixels * PANGO_SCALE);
  pango_font_description_set_weight(desc, font.bBold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(desc, font.bItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  return desc;
}

// Per thread: pango objects are not shared between threads.
struct ThreadPangoContext {
  ~ThreadPangoContext() {
    // Runs when the thread ends and drops that thread's context.
    if (context) g_object_unref(context);
  }
  PangoContext* context = nullptr;
};

}  // namespace

TFontInfo::TFontInfo() = default;

TFontInfo::TFontInfo(const CDuiString& name, int size, bool bold, bool underline,
                     bool italic)
    : sFontName(name), iSize(size), bBold(bold), bUnderline(underline), bItalic(italic) {}

// The description is duplicated so that each object frees only its own. nScale and tm are copied
// with it, so the copy needs no remeasuring.
TFontInfo::TFontInfo(const TFontInfo& other)
    : sFontName(other.sFontName),
      iSize(other.iSize),
      bBold(other.bBold),
      bUnderline(other.bUnderline),
      bItalic(other.bItalic),
      hFont(other.hFont ? pango_font_description_copy(other.hFont) : nullptr),
      nScale(other.nScale),
      tm(other.tm) {}

TFontInfo& TFontInfo::operator=(const TFontInfo& other) {
  // The temporary copy is move-assigned in, and the move frees this object's old description.
  if (this != &other) *this = TFontInfo(other);
  return *this;
}

// nScale is reset to 0 so the moved-from object reads as "not made yet".
TFontInfo::TFontInfo(TFontInfo&& other) noexcept
    : sFontName(std::move(other.sFontName)),
      iSize(other.iSize),
      bBold(other.bBold),
      bUnderline(other.bUnderline),
      bItalic(other.bItalic),
      hFont(std::exchange(other.hFont, nullptr)),
      nScale(std::exchange(other.nScale, 0)),
      tm(other.tm) {}

TFontInfo& TFontInfo::operator=(TFontInfo&& other) noexcept {
  if (this != &other) {
    // This object's description is freed before it takes over the other's, so nothing leaks.
    if (hFont) pango_font_description_free(hFont);
    sFontName = std::move(other.sFontName);
    iSize = other.iSize;
    bBold = other.bBold;
    bUnderline = other.bUnderline;
    bItalic = other.bItalic;
    hFont = std::exchange(other.hFont, nullptr);
    nScale = std::exchange(other.nScale, 0);
    tm = other.tm;
  }
  return *this;
}

TFontInfo::~TFontInfo() {
  if (hFont) pango_font_description_free(hFont);
}

void TFontInfo::UpdateForScale(int scale_percent) {
  // A scale of zero or less is treated as 100.
  if (scale_percent <= 0) scale_percent = 100;
  // Remaking is skipped only when a description exists for this same scale.
  if (hFont && nScale == scale_percent) return;
  if (hFont) pango_font_description_free(hFont);
  hFont = MakeDescription(*this, scale_percent);
  nScale = scale_percent;

  // Measured with the calling thread's context. Ascent and descent round up, so an ascent of 14.2
  // px becomes 15 and the line height covers the glyphs, while the average width rounds to
  // nearest.
  PangoFontMetrics* metrics =
      pango_context_get_metrics(ui::SharedPangoContext(), hFont, nullptr);
  tm.tmAscent = PANGO_PIXELS_CEIL(pango_font_metrics_get_ascent(metrics));
  tm.tmDescent = PANGO_PIXELS_CEIL(pango_font_metrics_get_descent(metrics));
  tm.tmHeight = tm.tmAscent + tm.tmDescent;
  tm.tmAveCharWidth = PANGO_PIXELS(pango_font_metrics_get_approximate_char_width(metrics));
  pango_font_metrics_unref(metrics);
}

const PangoFontDescription* TFontInfo::GetDescription() {
  // When a description already exists, it is returned at whatever scale it was last made for.
  if (!hFont) UpdateForScale(100);
  return hFont;
}

namespace ui {

void InstallFontAliases() {
  // call_once counts a failed initialisation as done, so it is not retried later in the process.
  static std::once_flag once;
  std::call_once(once, [] {
    if (!FcInit()) {
      LOG(WARNING) << "fontconfig could not be initialised; layout faces are not aliased";
      return;
    }
    const std::string config = AliasConfig();
    // The aliases are added to the current configuration. FcTrue asks fontconfig to report parse
    // problems.
    if (!FcConfigParseAndLoadFromMemory(
            FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(config.c_str()), FcTrue)) {
      LOG(WARNING) << "fontconfig rejected the face aliases; layout faces fall back to defaults";
    }
  });
}

PangoContext* SharedPangoContext() {
  // Each thread gets its own holder, whose destructor releases the context at thread exit.
  static thread_local ThreadPangoContext holder;
  if (!holder.context) {
    // The aliases are installed before the first context exists, so every font it loads sees them.
    InstallFontAliases();
    PangoFontMap* font_map = pango_cairo_font_map_get_default();
    holder.context = pango_font_map_create_context(font_map);
    cairo_font_options_t* options = cairo_font_options_create();
    // Grey anti-aliasing: the offscreen surface has an alpha channel and may
    // be composited, so sub-pixel colour fringes would be wrong. Hinted
    // metrics keep measured and drawn widths on whole pixels.
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    pango_cairo_context_set_font_options(holder.context, options);
    cairo_font_options_destroy(options);
    // The resolution stays at 96. DPI scaling comes only from the pixel sizes UpdateForScale
    // computes.
    pango_cairo_context_set_resolution(holder.context, 96.0);
  }
  return holder.context;
}

CDuiString ResolveFontFamily(const CDuiString& face) {
  PangoContext* context = SharedPangoContext();
  // A throwaway regular font; only its family matters here.
  TFontInfo font(face, 12, false, false, false);
  PangoFont* loaded = pango_font_map_load_font(pango_context_get_font_map(context), context,
                                               font.GetDescription());
  // When no font can be loaded, the result is an empty string.
  if (!loaded) return CDuiString();
  // pango_font_describe returns a new description, which is freed once its family has been copied.
  // The loaded font is released afterwards.
  PangoFontDescription* described = pango_font_describe(loaded);
  const char* family = pango_font_description_get_family(described);
  CDuiString result = cr_base::SysUTF8ToWide(family ? family : "");
  pango_font_description_free(described);
  g_object_unref(loaded);
  return result;
}

}  // namespace ui
