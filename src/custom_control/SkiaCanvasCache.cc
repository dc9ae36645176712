/*
 * Keeps one process-wide cache that maps each paint manager to a cairo canvas over its offscreen
 * pixels and to Pango font descriptions of its fonts. The instance lives in an atomic state word
 * and is deleted at exit. GetCanvas reuses a canvas while the bitmap handle, the DC direction and
 * the cairo status still allow it, and rebuilds it otherwise. Both GetCanvas and GetTypeface call
 * WatchRoot, which hangs one destroy handler on the root control; that handler erases the paint
 * manager's canvas and typefaces.
 */
#include "custom_control/SkiaCanvasCache.h"

#include <atomic>

#include "custom_control/ObservableRegistry.h"
#include "platform/base/lazy_instance.h"
#include "platform/base/logging.h"
#include "platform/base/strings/sys_string_conversions.h"
#include "platform/ui/control_ui.h"
#include "platform/ui/font_info.h"
#include "platform/ui/paint_manager.h"

namespace {

// 0: none, 1: being made, else the cache.
std::atomic<intptr_t> g_cache_state{0};

}  // namespace

// static
SkiaCanvasCache* SkiaCanvasCache::GetInstance() {
  // The cache pointer itself becomes the stored state, which is why GetInstanceIfCreated can cast
  // the state back.
  return reinterpret_cast<SkiaCanvasCache*>(cr_base::internal::GetOrCreateLazyInstance(
      &g_cache_state, [] { return new SkiaCanvasCache(); }, nullptr, &DeleteAtExit));
}

// static
SkiaCanvasCache* SkiaCanvasCache::GetInstanceIfCreated() {
  const intptr_t state = g_cache_state.load(std::memory_order_acquire);
  // Zero and the creating sentinel both mean there is no finished cache to hand out.
  if (state == 0 || state == cr_base::internal::kLazyInstanceStateCreating)
    return nullptr;
  return reinterpret_cast<SkiaCanvasCache*>(state);
}

// static
void SkiaCanvasCache::DeleteAtExit(void*) {
  delete GetInstanceIfCreated();
  // Resetting to 0 makes later root destroy handlers see no cache instead of a deleted one.
  g_cache_state.store(0, std::memory_order_release);
}

SkiaCanvasCache::SkiaCanvasCache() = default;
SkiaCanvasCache::~SkiaCanvasCache() = default;

SkiaCanvas* SkiaCanvasCache::GetCanvas(CPaintManagerUI* pm) {
  if (!pm)
    return nullptr;
  uint32_t* bits = pm->GetOffscreenBits();
  const SIZE size = pm->GetOffscreenSize();
  // The existing canvas is released, but the entry and its watched root are kept.
  if (!bits || size.cx <= 0 || size.cy <= 0) {
    auto found = canvases_.find(pm);
    if (found != canvases_.end())
      found->second.canvas.reset();
    return nullptr;
  }
  const uintptr_t handle = pm->GetOffscreenHBitmap();
  // The bitmap handle and the DC layout together identify the surface. A change in either skips
  // the reuse below and builds a new canvas.
  const bool mirrored = GetLayout(pm->GetPaintDC()) == LAYOUT_RTL;
  // This creates the entry on first use, with a null canvas and handle 0.
  Entry& entry = canvases_[pm];
  if (entry.canvas && entry.surface_handle == handle && entry.canvas->IsMirrored() == mirrored) {
    if (entry.canvas->IsUsable())
      return entry.canvas.get();
    // A context in an error state draws nothing ever again: start afresh.
    LOG(WARNING) << "the kit's drawing context failed ("
                 << cairo_status_to_string(cairo_status(entry.canvas->cr()))
                 << "); it is made again";
  }
  // The assignment destroys any previous canvas, and its cairo context, after the new one is made.
  entry.canvas = std::make_unique<SkiaCanvas>(bits, size.cx, size.cy, pm->GetOffscreenStride(),
                                              mirrored);
  entry.surface_handle = handle;
  // Runs on every rebuild, but WatchRoot returns early for a root it already watches, so each root
  // gets one handler.
  WatchRoot(pm, pm->GetRoot());
  return entry.canvas.get();
}

void SkiaCanvasCache::WatchRoot(CPaintManagerUI* pm, CControlUI* root) {
  Entry& entry = canvases_[pm];
  // A null root registers nothing; a different root replaces watched_root and gets its own
  // handler.
  if (!root || entry.watched_root == root)
    return;
  entry.watched_root = root;
  // The handler captures only pm and looks the cache up again when it runs, so it never holds a
  // cache pointer.
  observable_util::GetObservable(root)->AddDestroyHandler([pm] {
    // The cache may be gone already when windows close after exit.
    if (SkiaCanvasCache* cache = GetInstanceIfCreated())
      cache->Erase(pm);
  });
}

const PangoFontDescription* SkiaCanvasCache::GetTypeface(CPaintManagerUI* pm, int font_index) {
  if (!pm)
    return nullptr;
  const TFontInfo* font = pm->GetFontInfo(font_index);
  if (!font)
    return nullptr;
  WatchRoot(pm, pm->GetRoot());
  // Bold gives 1 and italic 2. A bold italic font named Arial keys as (Arial, 3), separate from
  // plain Arial at (Arial, 0).
  const int style = (font->bBold ? kBold : 0) | (font->bItalic ? kItalic : 0);
  // Keyed by face and style: a bold caption must not make later captions of
  // the face bold.
  Typeface& typeface = typefaces_[pm][TypefaceKey(font->sFontName, style)];
  if (!typeface) {
    typeface.reset(pango_font_description_new());
    const std::string family = cr_base::SysWideToUTF8(font->sFontName);
    // An empty face name falls back to the generic sans-serif family.
    pango_font_description_set_family(typeface.get(), family.empty() ? "sans-serif" : family.c_str());
    pango_font_description_set_weight(typeface.get(),
                                      font->bBold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(typeface.get(),
                                     font->bItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    ui::InstallFontAliases();
  }
  return typeface.get();
}

void SkiaCanvasCache::Erase(CPaintManagerUI* pm) {
  // Erasing the entries destroys the canvas, and TypefaceDeleter frees each description.
  canvases_.erase(pm);
  typefaces_.erase(pm);
}

bool SkiaCanvasCache::HasCanvas(CPaintManagerUI* pm) const {
  auto found = canvases_.find(pm);
  // An entry whose canvas was released for lack of pixels counts as having none.
  return found != canvases_.end() && found->second.canvas;
}

size_t SkiaCanvasCache::TypefaceCount(CPaintManagerUI* pm) const {
  auto found = typefaces_.find(pm);
  return found == typefaces_.end() ? 0 : found->second.size();
}
