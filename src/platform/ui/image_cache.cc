/*
 * Loads images by name into premultiplied ARGB32 cairo surfaces and keeps them in a memory-bounded
 * cache. GetImage and GetSvgImage build a key from the folded name, size, scale and mask. Load
 * then looks in the cache, then in the failed keys, then reads the bytes through the reader and
 * hands them to DecodePng or RenderSvg. Both decoders end in MakeImageInfo, which applies the mask
 * and detects translucency. Insert puts each new entry at the front of the LRU list, adds its
 * stride times height bytes, and evicts from the back until the total is within budget, never
 * evicting the new entry.
 */
#include "platform/ui/image_cache.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "platform/base/logging.h"
#include "platform/base/strings/string_util.h"
#include "platform/base/strings/stringprintf.h"
#include "platform/base/strings/sys_string_conversions.h"

namespace {

// Largest side of a decoded or rendered image; more is a broken file or a
// broken size, not a picture for a window.
constexpr int kMaxSide = 8192;

// The read position within the byte string for cairo's PNG stream callback; offset only grows.
struct PngSource {
  const std::string* bytes;
  size_t offset;
};

cairo_status_t ReadPngBytes(void* closure, unsigned char* data,
                            unsigned int length) {
  auto* source = static_cast<PngSource*>(closure);
  // Fails, rather than reading short, when fewer than length bytes remain. The offset advances
  // only after this check, so it never exceeds the size and the subtraction cannot wrap.
  if (source->bytes->size() - source->offset < length)
    return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, source->bytes->data() + source->offset, length);
  source->offset += length;
  return CAIRO_STATUS_SUCCESS;
}

// Wraps an ARGB32 surface in a TImageInfo: applies the mask colour and finds
// out whether any pixel is translucent.
std::unique_ptr<TImageInfo> MakeImageInfo(cairo_surface_t* surface, DWORD mask,
                                          bool svg) {
  auto image = std::make_unique<TImageInfo>();
  image->surface = surface;
  image->nX = cairo_image_surface_get_width(surface);
  image->nY = cairo_image_surface_get_height(surface);
  image->stride = cairo_image_surface_get_stride(surface);
  image->bSvg = svg;
  image->dwMask = mask;

  // Direct pixel access needs a flush before it and mark_dirty after it, as cairo requires.
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  // The mask is compared on RGB only: a mask of 0x80FF00FF gives mask_rgb 0x00FF00FF, so an opaque
  // pixel 0xFFFF00FF is cleared to 0 whatever the mask's alpha.
  const uint32_t mask_rgb = mask & 0x00FFFFFF;
  bool alpha = false;
  for (int y = 0; y < image->nY; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * image->stride);
    for (int x = 0; x < image->nX; ++x) {
      // Only opaque pixels can carry the mask colour: premultiplied values
      // equal the plain ones there.
      if (mask != 0 && (row[x] >> 24) == 0xFF && (row[x] & 0x00FFFFFF) == mask_rgb)
        row[x] = 0;
      // Checked after masking, so a masked pixel counts as translucent.
      if ((row[x] >> 24) != 0xFF) alpha = true;
    }
  }
  cairo_surface_mark_dirty(surface);
  image->bAlpha = alpha;
  return image;
}

// Skips a UTF-8 byte order mark and leading whitespace, then looks for '<'. Empty or all-space
// bytes give false.
bool LooksLikeSvg(const std::string& bytes) {
  size_t i = 0;
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) i = 3;
  while (i < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[i]))) ++i;
  return i < bytes.size() && bytes[i] == '<';
}

// Case and separators are folded, so "Img\A.PNG" and "img/a.png" share one cache key and one
// failure entry.
std::string LowerKeyName(const std::wstring& name) {
  std::wstring lower = cr_base::StringToLowerASCII(name);
  for (wchar_t& c : lower)
    if (c == L'\\') c = L'/';
  return cr_base::SysWideToUTF8(lower);
}

}  // namespace

TImageInfo::TImageInfo() = default;

// The surface is owned, and copying is deleted, so it is destroyed exactly once.
TImageInfo::~TImageInfo() {
  if (surface) cairo_surface_destroy(surface);
}

// Null without a surface; otherwise rows start here, stride bytes apart.
const uint32_t* TImageInfo::pBits() const {
  if (!surface) return nullptr;
  return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface));
}

namespace ui {

// position points at the key's node in lru_, so Find can move it to the front without a search.
struct ImageCache::Entry {
  std::unique_ptr<TImageInfo> image;
  Lru::iterator position;
};

ImageCache::ImageCache(Reader reader, size_t budget_bytes)
    : reader_(std::move(reader)), budget_bytes_(budget_bytes) {}

ImageCache::~ImageCache() = default;

// static
std::unique_ptr<TImageInfo> ImageCache::DecodePng(const std::string& bytes,
                                                  DWORD mask,
                                                  std::string* error) {
  // cairo pulls the file through ReadPngBytes; truncated bytes end as a read error status.
  PngSource source{&bytes, 0};
  cairo_surface_t* decoded =
      cairo_image_surface_create_from_png_stream(&ReadPngBytes, &source);
  const cairo_status_t status = cairo_surface_status(decoded);
  // cairo returns an error surface rather than null, so the result is judged by its status and
  // destroyed in either case.
  if (status != CAIRO_STATUS_SUCCESS) {
    if (error) *error = std::string("not a readable PNG: ") + cairo_status_to_string(status);
    cairo_surface_destroy(decoded);
    return nullptr;
  }
  const int width = cairo_image_surface_get_width(decoded);
  const int height = cairo_image_surface_get_height(decoded);
  // Each side is capped at kMaxSide; at 8192x8192 an ARGB32 surface already takes 256 MiB.
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    if (error) *error = cr_base::StringPrintf("unsupported size %dx%d", width, height);
    cairo_surface_destroy(decoded);
    return nullptr;
  }
  cairo_surface_t* surface = decoded;
  if (cairo_image_surface_get_format(decoded) != CAIRO_FORMAT_ARGB32) {
    // Opaque and grey PNGs come back as RGB24 (top byte undefined): copy
    // them into the one format the drawing code handles.
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_surface(cr, decoded, 0, 0);
    // SOURCE copies pixels instead of blending them over the new transparent surface, and an RGB24
    // source comes out opaque.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(decoded);
    // A failed creation shows only in the status, so it is checked after drawing.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
      if (error) *error = "out of memory";
      cairo_surface_destroy(surface);
      return nullptr;
    }
  }
  return MakeImageInfo(surface, mask, false);
}

// static
std::unique_ptr<TImageInfo> ImageCache::RenderSvg(const std::string& bytes,
                                                  int width, int height,
                                                  int scale_percent, DWORD mask,
                                                  std::string* error) {
  GError* gerror = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_data(
      reinterpret_cast<const guint8*>(bytes.data()), bytes.size(), &gerror);
  if (!handle) {
    if (error)
      *error = std::string("not a readable SVG: ") +
               (gerror ? gerror->message : "unknown error");
    if (gerror) g_error_free(gerror);
    return nullptr;
  }
  // Units such as mm or pt are converted at 96 per inch.
  rsvg_handle_set_dpi(handle, 96.0);

  // The document's own size in pixels at 100 %: its width and height, else
  // its view box.
  double own_width = 0;
  double own_height = 0;
  // Used when the size cannot be given in pixels, e.g. a percentage width. The view box is taken
  // instead; with neither, the own size stays 0 and only an explicit size can render.
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &own_width, &own_height)) {
    gboolean has_width = FALSE, has_height = FALSE, has_viewbox = FALSE;
    RsvgLength length_w, length_h;
    RsvgRectangle viewbox;
    rsvg_handle_get_intrinsic_dimensions(handle, &has_width, &length_w, &has_height,
                                         &length_h, &has_viewbox, &viewbox);
    if (has_viewbox) {
      own_width = viewbox.width;
      own_height = viewbox.height;
    }
  }
  if (scale_percent <= 0) scale_percent = 100;
  // Own size 24x16 at 125 % gives 30x20. The -1e-6 keeps a product that floating error puts a hair
  // above a whole number from rounding up.
  if (width <= 0 && height <= 0) {
    width = static_cast<int>(std::ceil(own_width * scale_percent / 100.0 - 1e-6));
    height = static_cast<int>(std::ceil(own_height * scale_percent / 100.0 - 1e-6));
  } else if (width <= 0 && own_height > 0) {
    width = static_cast<int>(std::lround(height * own_width / own_height));
  } else if (height <= 0 && own_width > 0) {
    height = static_cast<int>(std::lround(width * own_height / own_width));
  }
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    if (error)
      *error = cr_base::StringPrintf("cannot render at %dx%d (own size %.1fx%.1f)",
                                     width, height, own_width, own_height);
    g_object_unref(handle);
    return nullptr;
  }

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  // The viewport is the whole surface, so the document is fitted into width x height.
  const RsvgRectangle viewport{0, 0, static_cast<double>(width),
                               static_cast<double>(height)};
  const gboolean rendered = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
  cairo_destroy(cr);
  g_object_unref(handle);
  if (!rendered || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    if (error)
      *error = std::string("SVG rendering failed: ") +
               (gerror ? gerror->message : cairo_status_to_string(cairo_surface_status(surface)));
    if (gerror) g_error_free(gerror);
    cairo_surface_destroy(surface);
    return nullptr;
  }
  auto image = MakeImageInfo(surface, mask, true);
  // Records the render scale, so drawing can map image pixels back to layout pixels.
  image->nScale = scale_percent;
  return image;
}

const TImageInfo* ImageCache::GetImage(const std::wstring& name, DWORD mask) {
  // The mask is part of the key, so the same file with another mask is decoded separately.
  const std::string key = cr_base::StringPrintf("img|%s|%08X", LowerKeyName(name).c_str(), mask);
  return Load(key, name, [&](const std::string& bytes, std::string* error) {
    // An SVG is recognised by its extension, in any case, or by its content, so an SVG under
    // another extension still renders.
    return (cr_base::EndsWith(name, L".svg", false) || LooksLikeSvg(bytes))
               ? RenderSvg(bytes, 0, 0, 100, mask, error)
               : DecodePng(bytes, mask, error);
  });
}

const TImageInfo* ImageCache::GetSvgImage(const std::wstring& name, int width,
                                          int height, int scale_percent,
                                          DWORD mask) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  // Sizes and scale are normalized before the key is built, so equivalent requests share one
  // entry.
  if (scale_percent <= 0) scale_percent = 100;
  const std::string key = cr_base::StringPrintf(
      "svg|%s|%d|%d|%d|%08X", LowerKeyName(name).c_str(), width, height,
      scale_percent, mask);
  return Load(key, name, [&](const std::string& bytes, std::string* error) {
    return RenderSvg(bytes, width, height, scale_percent, mask, error);
  });
}

const TImageInfo* ImageCache::Load(const std::string& key, const std::wstring& name,
                                   const Decoder& decode) {
  if (const TImageInfo* found = Find(key)) return found;
  if (failed_keys_.count(key)) return nullptr;
  // No reader or an empty name gives empty bytes, which count as not found.
  std::string bytes = reader_ && !name.empty() ? reader_(name) : std::string();
  std::string error = "not found (or empty)";
  std::unique_ptr<TImageInfo> image = bytes.empty() ? nullptr : decode(bytes, &error);
  if (!image) {
    // Not read again until Clear; other sizes of an SVG are still tried.
    failed_keys_.insert(key);
    // Logs only the first failure per name across all keys, masks and sizes included.
    if (logged_names_.insert(name).second)
      LOG(WARNING) << "image \"" << cr_base::SysWideToUTF8(name) << "\": " << error;
    return nullptr;
  }
  return Insert(key, std::move(image));
}

void ImageCache::DropSvgImages() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second->image->bSvg) {
      // Subtracts the same stride times height that Insert added, so memory_bytes_ stays the sum
      // over all entries.
      memory_bytes_ -= size_t(it->second->image->stride) * it->second->image->nY;
      lru_.erase(it->second->position);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void ImageCache::Clear() {
  entries_.clear();
  lru_.clear();
  memory_bytes_ = 0;
  // Failures are forgotten too, so missing images are read and logged again.
  failed_keys_.clear();
  logged_names_.clear();
}

const TImageInfo* ImageCache::Find(const std::string& key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return nullptr;
  // splice moves the node without invalidating the iterator stored in the entry.
  lru_.splice(lru_.begin(), lru_, it->second->position);
  return it->second->image.get();
}

const TImageInfo* ImageCache::Insert(const std::string& key,
                                     std::unique_ptr<TImageInfo> image) {
  auto entry = std::make_unique<Entry>();
  entry->image = std::move(image);
  lru_.push_front(key);
  entry->position = lru_.begin();
  memory_bytes_ += size_t(entry->image->stride) * entry->image->nY;
  const TImageInfo* result = entry->image.get();
  // Reached only from Load after Find missed, so the key is new here.
  entries_[key] = std::move(entry);
  EvictOverBudget(key);
  return result;
}

void ImageCache::EvictOverBudget(const std::string& keep_key) {
  // Stops with one entry left, so a single image larger than the budget is still kept. With a 64
  // MiB budget, 60 MiB cached and a new 10 MiB image, back entries drop until the total is at most
  // 64 MiB.
  while (memory_bytes_ > budget_bytes_ && lru_.size() > 1) {
    const std::string victim = lru_.back();
    // Guards the just-inserted image, which sits at the front, from being evicted.
    if (victim == keep_key) break;
    auto it = entries_.find(victim);
    memory_bytes_ -= size_t(it->second->image->stride) * it->second->image->nY;
    lru_.pop_back();
    entries_.erase(it);
  }
}

}  // namespace ui
