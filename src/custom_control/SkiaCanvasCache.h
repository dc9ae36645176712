#ifndef CUSTOM_CONTROL_SKIACANVASCACHE_H_
#define CUSTOM_CONTROL_SKIACANVASCACHE_H_

#include <pango/pango.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "custom_control/SkiaCanvas.h"

class CControlUI;
class CPaintManagerUI;

// The kit's drawing contexts, one per paint manager, and the typefaces its
// text uses. One per process: made on first use (thread-safe) and deleted
// at exit with everything it holds. Lookups run on the UI thread.
//
// A canvas draws into the paint manager's offscreen pixels. It is made
// again when the host replaces its offscreen surface (the surface handle
// changes, as after a resize) or the window's direction changes, and
// forgotten, with the paint manager's typefaces, when the paint manager's
// root control is destroyed. A paint manager without offscreen pixels has
// none, and callers let the host draw.
class SkiaCanvasCache {
 public:
  // Typeface styles: bold 1, italic 2, both 3.
  enum TypefaceStyle { kNormal = 0, kBold = 1, kItalic = 2, kBoldItalic = 3 };

  static SkiaCanvasCache* GetInstance();
  // The cache if it exists; never makes one (for code that runs late).
  static SkiaCanvasCache* GetInstanceIfCreated();

  SkiaCanvasCache(const SkiaCanvasCache&) = delete;
  SkiaCanvasCache& operator=(const SkiaCanvasCache&) = delete;

  // The canvas of `pm`; null when it has no offscreen pixels.
  SkiaCanvas* GetCanvas(CPaintManagerUI* pm);
  // The typeface (family, weight, slant; no size) of the paint manager's
  // font `font_index`, cached per paint manager by face and style. Null
  // without a paint manager.
  const PangoFontDescription* GetTypeface(CPaintManagerUI* pm, int font_index);

  // Forgets `pm`'s canvas and typefaces.
  void Erase(CPaintManagerUI* pm);
  bool HasCanvas(CPaintManagerUI* pm) const;
  size_t TypefaceCount(CPaintManagerUI* pm) const;

 private:
  struct Entry {
    std::unique_ptr<SkiaCanvas> canvas;
    uintptr_t surface_handle = 0;
    // The root whose destruction erases the entry (watched once).
    CControlUI* watched_root = nullptr;
  };
  struct TypefaceDeleter {
    void operator()(PangoFontDescription* description) const {
      pango_font_description_free(description);
    }
  };
  using Typeface = std::unique_ptr<PangoFontDescription, TypefaceDeleter>;
  using TypefaceKey = std::pair<std::wstring, int>;

  SkiaCanvasCache();
  ~SkiaCanvasCache();
  static void DeleteAtExit(void*);

  // Erases `pm`'s entries when `root` is destroyed.
  void WatchRoot(CPaintManagerUI* pm, CControlUI* root);

  std::map<CPaintManagerUI*, Entry> canvases_;
  std::map<CPaintManagerUI*, std::map<TypefaceKey, Typeface>> typefaces_;
};

#endif  // CUSTOM_CONTROL_SKIACANVASCACHE_H_
