#ifndef PLATFORM_UI_IMAGE_CACHE_H_
#define PLATFORM_UI_IMAGE_CACHE_H_

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/ui/ui_types.h"

// One decoded image: a premultiplied ARGB32 cairo surface (top-down rows).
struct TImageInfo {
  TImageInfo();
  ~TImageInfo();
  TImageInfo(const TImageInfo&) = delete;
  TImageInfo& operator=(const TImageInfo&) = delete;

  const uint32_t* pBits() const;

  cairo_surface_t* surface = nullptr;  // owned
  int nX = 0;       // width in pixels
  int nY = 0;       // height in pixels
  int stride = 0;   // bytes per row
  bool bAlpha = false;  // some pixel is not fully opaque
  bool bSvg = false;
  // Image pixels per 100 layout pixels: 100 for a bitmap, the scale
  // (percent) an SVG was rendered for.
  int nScale = 100;
  DWORD dwMask = 0;  // the colour made transparent when loading, 0 for none
  CDuiString sResType;
};

namespace ui {

// Decoded images keyed by name, size, scale and mask. PNG files are decoded
// by cairo, SVG files rendered by librsvg. The bytes come from a reader
// function (the paint manager's resource reader: archive or files).
//
// Memory is bounded: when the decoded pixels pass the budget, the images
// used least recently are dropped. A returned pointer therefore stays valid
// until the next call that loads into this cache (or Clear / the cache's
// end): draw with it, do not keep it. One thread (the UI thread) only.
class ImageCache {
 public:
  using Reader = std::function<std::string(const std::wstring& name)>;

  static constexpr size_t kDefaultBudgetBytes = 64u << 20;

  explicit ImageCache(Reader reader, size_t budget_bytes = kDefaultBudgetBytes);
  ~ImageCache();
  ImageCache(const ImageCache&) = delete;
  ImageCache& operator=(const ImageCache&) = delete;

  // A bitmap image at its own size. `mask` (ARGB, 0 none): pixels of that
  // colour (alpha ignored) become transparent. A name ending ".svg", or bytes
  // that are an SVG document, are rendered at their own size at 100 %. Null,
  // logged once per name, when the image is missing or unreadable.
  const TImageInfo* GetImage(const std::wstring& name, DWORD mask = 0);

  // An SVG rendered `width` x `height` device pixels. 0,0: the SVG's own
  // size times `scale_percent` / 100; one of them 0: taken from the other
  // with the SVG's aspect ratio. Null, logged once per name, when missing or
  // unreadable.
  const TImageInfo* GetSvgImage(const std::wstring& name, int width,
                                int height, int scale_percent, DWORD mask = 0);

  // Drops every SVG rendering (their sizes follow the DPI).
  void DropSvgImages();
  // Drops everything, failures included (a missing image is retried and
  // logged again).
  void Clear();

  size_t memory_bytes() const { return memory_bytes_; }
  size_t image_count() const { return entries_.size(); }
  size_t budget_bytes() const { return budget_bytes_; }

  // Decoders, usable without a cache. Null on failure, with the reason in
  // `*error` when given.
  static std::unique_ptr<TImageInfo> DecodePng(const std::string& bytes,
                                               DWORD mask, std::string* error);
  static std::unique_ptr<TImageInfo> RenderSvg(const std::string& bytes,
                                               int width, int height,
                                               int scale_percent, DWORD mask,
                                               std::string* error);

 private:
  struct Entry;
  using Lru = std::list<std::string>;
  using Decoder =
      std::function<std::unique_ptr<TImageInfo>(const std::string& bytes, std::string* error)>;

  // The image under `key`: cached, or read by `name` and decoded. Null,
  // logged once per name, when missing or undecodable.
  const TImageInfo* Load(const std::string& key, const std::wstring& name,
                         const Decoder& decode);
  // The entry for `key`, now the most recently used; null when absent.
  const TImageInfo* Find(const std::string& key);
  const TImageInfo* Insert(const std::string& key,
                           std::unique_ptr<TImageInfo> image);
  void EvictOverBudget(const std::string& keep_key);

  Reader reader_;
  size_t budget_bytes_;
  size_t memory_bytes_ = 0;
  Lru lru_;  // most recently used first
  std::unordered_map<std::string, std::unique_ptr<Entry>> entries_;
  // Requests that failed: not read again until Clear.
  std::set<std::string> failed_keys_;
  std::set<std::wstring> logged_names_;
};

}  // namespace ui

#endif  // PLATFORM_UI_IMAGE_CACHE_H_
