/*
 * Puts a borderless top-level window on SDL that behaves like a message-driven window. Create
 * makes a hidden SDL window, registers it and sends WM_CREATE, then WM_SIZE and WM_MOVE. Later
 * changes reach HandleMessage through SendMessage, ReportSize and ReportPosition, and the two
 * reports only send when something differs from what was last reported. A shadow margin enlarges
 * the SDL window around the client area, and the geometry calls convert between client coordinates
 * and whole-window pixels by that margin, mirrored in x for right-to-left layout. HandlingScope
 * counts nested handling so that DestroyWindow holds OnFinalMessage back until the outermost scope
 * ends. Icons are PNG bytes decoded with cairo, read through a process-wide loader and name table
 * guarded by a mutex, and frames are copied into the SDL window surface.
 */
#include "platform/ui/window_wnd.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <vector>

#include "platform/base/logging.h"
#include "platform/base/strings/sys_string_conversions.h"
#include "platform/ui/monitor.h"
#include "platform/ui/sdl_event_pump.h"
#include "platform/ui/window_registry.h"
#include "platform/ui/window_translucency.h"

namespace {

// Size used when Create receives CW_USEDEFAULT for cx or cy.
constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;
// Icon name SetIcon falls back on for a resource id with no entry in the name table.
constexpr wchar_t kDefaultIconName[] = L"icon.png";
// The previous DPI that CheckMonitorDPI assumes when no DPI has been reported yet (reported_dpi_
// not above zero).
constexpr int kDefaultDPI = 96;

// Icon configuration shared by SetIcon and the two ui:: setters; every access in this file takes
// lock first.
struct IconSettings {
  std::mutex lock;
  ui::ResourceBytesLoader loader;
  std::map<UINT, std::wstring> names;
};

IconSettings& GetIconSettings() {
  // Allocated once and never deleted, so it stays usable for the whole life of the process, static
  // destruction at exit included.
  static auto* settings = new IconSettings;
  return *settings;
}

// Straight (not premultiplied) alpha, as SDL surfaces with an alpha channel
// and window icons expect it.
void Unpremultiply(const uint32_t* src, uint32_t* dst, int count) {
  for (int i = 0; i < count; ++i) {
    const uint32_t pixel = src[i];
    const uint32_t alpha = pixel >> 24;
    // Fully opaque pixels are already straight, and fully transparent ones become 0 so no colour
    // stays under zero alpha; both cases also skip the division below.
    if (alpha == 0xFF || alpha == 0) {
      dst[i] = alpha ? pixel : 0;
      continue;
    }
    auto channel = [&](int shift) {
      const uint32_t value = (pixel >> shift) & 0xFF;
      // Rounded division, e.g. value 64 at alpha 128 gives (64*255+64)/128 = 128; the min keeps
      // the result within one byte.
      return std::min<uint32_t>(255, (value * 255 + alpha / 2) / alpha) << shift;
    };
    dst[i] = (alpha << 24) | channel(16) | channel(8) | channel(0);
  }
}

// HTCLIENT and every code not listed give normal handling, so the press reaches the window as
// ordinary input.
SDL_HitTestResult HitTestFromNcHitTest(LRESULT answer) {
  switch (answer) {
    case HTCAPTION: return SDL_HITTEST_DRAGGABLE;
    case HTLEFT: return SDL_HITTEST_RESIZE_LEFT;
    case HTRIGHT: return SDL_HITTEST_RESIZE_RIGHT;
    case HTTOP: return SDL_HITTEST_RESIZE_TOP;
    case HTTOPLEFT: return SDL_HITTEST_RESIZE_TOPLEFT;
    case HTTOPRIGHT: return SDL_HITTEST_RESIZE_TOPRIGHT;
    case HTBOTTOM: return SDL_HITTEST_RESIZE_BOTTOM;
    case HTBOTTOMLEFT: return SDL_HITTEST_RESIZE_BOTTOMLEFT;
    case HTBOTTOMRIGHT: return SDL_HITTEST_RESIZE_BOTTOMRIGHT;
    default: return SDL_HITTEST_NORMAL;
  }
}

// SDL asks on a button press where the press is; the window answers
// WM_NCHITTEST (HTCAPTION: the system drags the window).
// The shadow margin is not asked about: it is no part of the window's face.
SDL_HitTestResult OnSdlHitTest(SDL_Window*, const SDL_Point* point, void* data) {
  // data is the object pointer given to SDL_SetWindowHitTest in Create; FromHandle returns null
  // unless ui::IsLiveWindow accepts it, and the press is then treated as normal.
  CWindowWnd* window = CWindowWnd::FromHandle(static_cast<HWND>(data));
  RECT client;
  if (!window || !window->GetClientRect(&client))
    return SDL_HITTEST_NORMAL;
  // SDL gives the point in whole-window pixels; the conversion removes the margin and mirrors for
  // RTL, and points outside the client rectangle (the shadow band) stay normal.
  const POINT pt = window->WindowPixelToClient(point->x, point->y);
  if (pt.x < 0 || pt.y < 0 || pt.x >= client.right || pt.y >= client.bottom)
    return SDL_HITTEST_NORMAL;
  // E.g. a handler answering HTCAPTION lets SDL drag the window, and HTBOTTOMRIGHT resizes it from
  // that corner.
  return HitTestFromNcHitTest(window->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)));
}

SDL_SystemCursor CursorFromName(const std::wstring& name) {
  static const std::map<std::wstring, SDL_SystemCursor> kCursors = {
      {L"arrow", SDL_SYSTEM_CURSOR_ARROW},    {L"hand", SDL_SYSTEM_CURSOR_HAND},
      {L"ibeam", SDL_SYSTEM_CURSOR_IBEAM},    {L"wait", SDL_SYSTEM_CURSOR_WAIT},
      {L"cross", SDL_SYSTEM_CURSOR_CROSSHAIR}, {L"sizewe", SDL_SYSTEM_CURSOR_SIZEWE},
      {L"sizens", SDL_SYSTEM_CURSOR_SIZENS},  {L"sizeall", SDL_SYSTEM_CURSOR_SIZEALL},
      {L"no", SDL_SYSTEM_CURSOR_NO},
  };
  // Unknown names, the empty one included, give the arrow.
  auto it = kCursors.find(name);
  return it == kCursors.end() ? SDL_SYSTEM_CURSOR_ARROW : it->second;
}

// cairo reads PNG data through a callback; this one reads from a string.
struct PngSource {
  const std::string* bytes;
  size_t offset = 0;
};

cairo_status_t ReadPngBytes(void* closure, unsigned char* data, unsigned int length) {
  auto* source = static_cast<PngSource*>(closure);
  // Fails instead of reading short when fewer than length bytes remain, which cairo reports as an
  // unreadable PNG; offset never passes the string size, so the subtraction cannot wrap.
  if (source->bytes->size() - source->offset < length)
    return CAIRO_STATUS_READ_ERROR;
  std::copy_n(source->bytes->data() + source->offset, length, data);
  source->offset += length;
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

// RAII for CWindowWnd::handling_depth_: the object stays usable inside.
class CWindowWnd::HandlingScope {
 public:
  // SendMessage, SetWindowPos, DestroyWindow and Create's message block each run inside one, so
  // the depth counts how deeply handling on this window is nested.
  explicit HandlingScope(CWindowWnd* window) : window_(window) { ++window_->handling_depth_; }
  ~HandlingScope() {
    // Only the outermost scope delivers the final message, after every nested handler has
    // returned; the flag is cleared first so it is delivered once.
    if (--window_->handling_depth_ == 0 && window_->final_message_pending_) {
      window_->final_message_pending_ = false;
      window_->OnFinalMessage(window_);  // may delete the object
    }
  }
  HandlingScope(const HandlingScope&) = delete;
  HandlingScope& operator=(const HandlingScope&) = delete;

 private:
  CWindowWnd* const window_;
};

CWindowWnd::CWindowWnd() = default;

// Unregisters and clears the hit test before destroying, so no later lookup or SDL callback
// reaches this object.
CWindowWnd::~CWindowWnd() {
  if (!window_)
    return;
  ui::UnregisterWindow(this);
  SDL_SetWindowHitTest(window_, nullptr, nullptr);
  SDL_DestroyWindow(window_);
}

HWND CWindowWnd::GetHWND() const {
  // The handle is the object pointer itself; the const_cast is needed because HWND is a non-const
  // pointer.
  return window_ ? const_cast<CWindowWnd*>(this) : nullptr;
}

HWND CWindowWnd::Create(HWND parent, const std::wstring& name, DWORD style, DWORD exstyle,
                        const RECT& rc) {
  // Corners become a width and height, e.g. (10,20)-(110,70) gives 100 x 50.
  return Create(parent, name, style, exstyle, rc.left, rc.top, rc.right - rc.left,
                rc.bottom - rc.top);
}

HWND CWindowWnd::Create(HWND parent, const std::wstring& name, DWORD /*style*/,
                        DWORD /*exstyle*/, int x, int y, int cx, int cy) {
  // A second Create keeps the existing window and returns its handle.
  if (window_) {
    LOG(WARNING) << "Window \"" << cr_base::SysWideToUTF8(name) << "\" exists already";
    return GetHWND();
  }
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    LOG(ERROR) << "Cannot make the window \"" << cr_base::SysWideToUTF8(name)
               << "\": no display was opened (InstallSdlEventPump)";
    return nullptr;
  }
  // Sizes below 1 are raised to 1; for a position, CW_USEDEFAULT lets SDL place the window.
  const int width = cx == CW_USEDEFAULT ? kDefaultWidth : std::max(cx, 1);
  const int height = cy == CW_USEDEFAULT ? kDefaultHeight : std::max(cy, 1);
  const int left = x == CW_USEDEFAULT ? static_cast<int>(SDL_WINDOWPOS_UNDEFINED) : x;
  const int top = y == CW_USEDEFAULT ? static_cast<int>(SDL_WINDOWPOS_UNDEFINED) : y;
  ui::PrepareTranslucentWindow();
  window_ = SDL_CreateWindow(cr_base::SysWideToUTF8(name).c_str(), left, top, width, height,
                             SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
  if (!window_) {
    LOG(ERROR) << "Cannot make the window \"" << cr_base::SysWideToUTF8(name)
               << "\": " << SDL_GetError();
    return nullptr;
  }
  // Reset so that the first ReportSize and ReportPosition always send, since no client size is -1
  // x -1 and no position is INT32_MIN.
  parent_ = parent;
  shadow_margin_ = 0;
  reported_size_ = {-1, -1};
  reported_size_kind_ = SIZE_RESTORED;
  reported_position_ = {INT32_MIN, INT32_MIN};
  ui::RegisterWindow(this, SDL_GetWindowID(window_));
  SDL_SetWindowHitTest(window_, &OnSdlHitTest, this);
  // Baseline for CheckMonitorDPI, which only sends WM_DPICHANGED when the display's DPI differs
  // from it.
  reported_dpi_ = ui::GetMonitorDPI(GetMonitor());

  {
    // The scope keeps OnFinalMessage, which may delete this object, from running until WM_CREATE,
    // WM_SIZE and WM_MOVE have all been sent.
    HandlingScope scope(this);
    // After DestroyWindow, window_ is null, so the two reports below return at once without
    // sending.
    if (SendMessage(WM_CREATE) == -1)
      DestroyWindow();
    // As after a system window's creation: its first size and position.
    ReportSize(SIZE_RESTORED);
    ReportPosition();
    if (!window_) {
      // Leaving the scope may deliver OnFinalMessage, which may delete us.
      return nullptr;
    }
  }
  return GetHWND();
}

void CWindowWnd::ShowWindow(bool show, bool take_focus) {
  if (!window_)
    return;
  // WM_SHOWWINDOW is sent only when visibility really changes, so repeated calls with the same
  // value stay quiet.
  const bool was_visible = IsWindowVisible();
  if (show) {
    SDL_ShowWindow(window_);
    if (take_focus)
      SDL_RaiseWindow(window_);
  } else {
    SDL_HideWindow(window_);
  }
  if (was_visible != show)
    SendMessage(WM_SHOWWINDOW, show ? 1 : 0);
}

void CWindowWnd::Close(UINT ret) {
  if (!window_)
    return;
  // When posting fails, WM_CLOSE is sent at once so that Close still takes effect.
  if (!PostMessage(WM_CLOSE, ret))
    SendMessage(WM_CLOSE, ret);
}

void CWindowWnd::DestroyWindow() {
  // destroying_ stops a DestroyWindow called again from a WM_DESTROY handler.
  if (!window_ || destroying_)
    return;
  // The scope holds OnFinalMessage back until this call and any outer handling have returned.
  HandlingScope scope(this);
  destroying_ = true;
  SDL_HideWindow(window_);
  SendMessage(WM_DESTROY);
  // Unregistered and the hit test cleared before the SDL window goes, so neither FromHandle nor
  // SDL callbacks find it afterwards.
  ui::UnregisterWindow(this);
  SDL_SetWindowHitTest(window_, nullptr, nullptr);
  SDL_DestroyWindow(window_);
  window_ = nullptr;
  parent_ = nullptr;
  destroying_ = false;
  final_message_pending_ = true;  // delivered when the scope ends
}

void CWindowWnd::CenterWindow() {
  if (!window_)
    return;
  RECT rc;
  GetWindowRect(&rc);
  const int width = rc.right - rc.left;
  const int height = rc.bottom - rc.top;

  ui::MonitorInfo monitor;
  HMONITOR index = GetMonitor();
  // Without a display index, the display is taken from the window rectangle.
  if (index < 0)
    index = ui::MonitorFromRect(rc);
  if (!ui::GetMonitorInfo(index, &monitor))
    return;
  RECT area = monitor.rcWork;
  // The parent is only used while it is live, visible and not minimised; otherwise the window is
  // centred on the work area.
  CWindowWnd* parent = FromHandle(parent_);
  if (parent && parent->IsWindowVisible() && !parent->IsMinimized())
    parent->GetWindowRect(&area);

  // E.g. a window 400 wide over a work area 0..1920 gives x = (1920-400)/2 = 760.
  int x = area.left + (area.right - area.left - width) / 2;
  int y = area.top + (area.bottom - area.top - height) / 2;
  // Within the usable area, the top-left corner first.
  x = std::max<int>(std::min<int>(x, monitor.rcWork.right - width), monitor.rcWork.left);
  y = std::max<int>(std::min<int>(y, monitor.rcWork.bottom - height), monitor.rcWork.top);
  // Only moves the window: size, z-order and activation are left alone, and SetWindowPos reports
  // the new position.
  SetWindowPos(nullptr, x, y, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWindowWnd::SetIcon(UINT res) {
  if (!window_)
    return;
  std::wstring name = kDefaultIconName;
  ui::ResourceBytesLoader loader;
  {
    IconSettings& settings = GetIconSettings();
    std::lock_guard<std::mutex> guard(settings.lock);
    auto it = settings.names.find(res);
    if (it != settings.names.end())
      name = it->second;
    // The name and loader are copied under the lock and the loader is called outside it, so a slow
    // loader does not block the setters.
    loader = settings.loader;
  }
  // A missing loader and a loader returning nothing both end in the warning, with the icon
  // unchanged.
  const std::string bytes = loader ? loader(name) : std::string();
  if (bytes.empty()) {
    LOG(WARNING) << "Window icon " << res << " (\"" << cr_base::SysWideToUTF8(name)
                 << "\") not found" << (loader ? "" : ": no icon loader set");
    return;
  }
  SetIconFromPng(bytes);
}

bool CWindowWnd::SetIconFromPng(const std::string& png_bytes) {
  if (!window_)
    return false;
  PngSource source{&png_bytes};
  cairo_surface_t* image = cairo_image_surface_create_from_png_stream(&ReadPngBytes, &source);
  // On failure cairo gives an error surface, not null, and that surface still has to be destroyed.
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    LOG(WARNING) << "Window icon not shown: not a readable PNG ("
                 << cairo_status_to_string(cairo_surface_status(image)) << ")";
    cairo_surface_destroy(image);
    return false;
  }
  // Flushed before its pixel memory is read directly.
  cairo_surface_flush(image);
  const int width = cairo_image_surface_get_width(image);
  const int height = cairo_image_surface_get_height(image);
  const int stride = cairo_image_surface_get_stride(image);
  // Only ARGB32 images have alpha to unpremultiply; other formats get a full alpha byte below.
  const bool has_alpha = cairo_image_surface_get_format(image) == CAIRO_FORMAT_ARGB32;
  const unsigned char* data = cairo_image_surface_get_data(image);
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (icon) {
    for (int y = 0; y < height; ++y) {
      // Copied row by row because cairo's stride and the SDL surface's pitch can differ.
      const auto* src = reinterpret_cast<const uint32_t*>(data + y * stride);
      auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(icon->pixels) + y * icon->pitch);
      if (has_alpha) {
        Unpremultiply(src, dst, width);
      } else {
        for (int x = 0; x < width; ++x)
          dst[x] = src[x] | 0xFF000000u;
      }
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
  } else {
    LOG(WARNING) << "Window icon not shown: " << SDL_GetError();
  }
  cairo_surface_destroy(image);
  // True only when the SDL surface could be made and set as the icon.
  return icon != nullptr;
}

void CWindowWnd::ResizeClient(int cx, int cy) {
  RECT rc;
  if (!GetClientRect(&rc))
    return;
  // Negative sizes keep that side's current client size, e.g. ResizeClient(800) keeps the height.
  SetWindowPos(nullptr, 0, 0, cx < 0 ? rc.right : cx, cy < 0 ? rc.bottom : cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool CWindowWnd::GetClientRect(RECT* rect) const {
  if (!window_)
    return false;
  int width = 0;
  int height = 0;
  // The SDL size includes the band on both sides, e.g. 840 x 640 with margin 20 gives a client of
  // 800 x 600; too small a window gives 0.
  SDL_GetWindowSize(window_, &width, &height);
  *rect = RECT{0, 0, std::max(width - 2 * shadow_margin_, 0),
               std::max(height - 2 * shadow_margin_, 0)};
  return true;
}

bool CWindowWnd::GetWindowRect(RECT* rect) const {
  if (!window_)
    return false;
  int x = 0;
  int y = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  RECT client;
  GetClientRect(&client);
  // Offset by the margin so the rectangle is the client area on screen, not the SDL window with
  // its shadow.
  x += shadow_margin_;
  y += shadow_margin_;
  *rect = RECT{x, y, x + client.right, y + client.bottom};
  return true;
}

bool CWindowWnd::SetWindowPos(HWND /*insert_after*/, int x, int y, int cx, int cy, UINT flags) {
  if (!window_)
    return false;
  // The scope keeps OnFinalMessage waiting while ShowWindow and the report messages below are
  // handled.
  HandlingScope scope(this);
  const int margin = shadow_margin_;
  if (!(flags & SWP_NOSIZE))
    SDL_SetWindowSize(window_, std::max(cx, 1) + 2 * margin, std::max(cy, 1) + 2 * margin);
  if (!(flags & SWP_NOMOVE))
    SDL_SetWindowPosition(window_, x - margin, y - margin);
  if (flags & SWP_SHOWWINDOW)
    ShowWindow(true, !(flags & SWP_NOACTIVATE));
  else if (flags & SWP_HIDEWINDOW)
    ShowWindow(false);
  // A handler run by ShowWindow may have destroyed the window; a minimised window gets no
  // restored-size report.
  if (window_ && !IsMinimized())
    ReportSize(SIZE_RESTORED);
  ReportPosition();
  return true;
}

bool CWindowWnd::MoveWindow(const RECT& rect) {
  return SetWindowPos(nullptr, rect.left, rect.top, rect.right - rect.left,
                      rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool CWindowWnd::IsWindowVisible() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN);
}

bool CWindowWnd::IsMinimized() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED);
}

void CWindowWnd::Minimize() {
  if (window_)
    SDL_MinimizeWindow(window_);
}

void CWindowWnd::Restore() {
  if (!window_)
    return;
  // Shows the window without taking focus before un-minimising it.
  if (!IsWindowVisible())
    ShowWindow(true, false);
  if (IsMinimized())
    SDL_RestoreWindow(window_);
}

void CWindowWnd::BringToFront() {
  if (window_)
    SDL_RaiseWindow(window_);
}

LRESULT CWindowWnd::SendMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  if (!window_)
    return 0;
  // Because of the scope, a handler may destroy its own window: OnFinalMessage runs only after
  // HandleMessage returns.
  HandlingScope scope(this);
  return HandleMessage(message, wparam, lparam);
}

bool CWindowWnd::PostMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  return ui::PostUIMessage(MSG{this, message, wparam, lparam, 0});
}

void CWindowWnd::PresentFrame(const uint32_t* argb, int stride, int width, int height,
                              const RECT& dirty) {
  // Rejects null or empty images and strides too short for a row of 4-byte pixels.
  if (!window_ || !argb || width <= 0 || height <= 0 || stride < width * 4)
    return;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) {
    LOG(WARNING) << "Frame not shown: no window surface (" << SDL_GetError() << ")";
    return;
  }
  // A surface SDL made anew after a resize holds nothing yet: all of it.
  const SIZE surface_size{surface->w, surface->h};
  // A different surface or size means the old contents are gone, so the whole image is copied
  // instead of dirty; before any frame was presented, dirty is used as given.
  const bool same_surface = !presented_surface_ || (surface == presented_surface_ &&
                                                    surface_size == presented_size_);
  CDuiRect area(same_surface ? dirty : RECT{0, 0, width, height});
  presented_surface_ = surface;
  presented_size_ = surface_size;
  // Clipped to both the image and the surface; nothing is drawn when the area is empty.
  if (!area.Intersect(RECT{0, 0, std::min(width, surface->w), std::min(height, surface->h)}))
    return;
  const int area_width = area.GetWidth();
  const int area_height = area.GetHeight();
  const SDL_PixelFormat* format = surface->format;
  const auto* src = reinterpret_cast<const uint8_t*>(argb) +
                    static_cast<size_t>(area.top) * stride + static_cast<size_t>(area.left) * 4;
  // Surfaces that need locking are locked for pixel access; a failed lock drops the frame.
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
    return;
  auto* dst = static_cast<uint8_t*>(surface->pixels) +
              static_cast<size_t>(area.top) * surface->pitch +
              static_cast<size_t>(area.left) * format->BytesPerPixel;
  if (format->Amask) {
    // A 32-bit X visual: the compositor reads premultiplied alpha, as the
    // image has it. The client area of a window that is not layered is
    // opaque: premultiplied colour over black is the colour itself.
    const int margin = shadow_margin_;
    const bool opaque_client = !layered_;
    // Rows are copied into a scratch buffer so that alpha can be forced without touching the
    // caller's image.
    std::vector<uint32_t> row(area_width);
    for (int y = 0; y < area_height; ++y) {
      const auto* line = reinterpret_cast<const uint32_t*>(src + static_cast<size_t>(y) * stride);
      std::copy_n(line, area_width, row.data());
      const int window_y = area.top + y;
      // Only pixels inside the shadow band are made opaque, e.g. margin 10, width 300 and
      // area.left 0 give x from 10 to 290.
      if (opaque_client && window_y >= margin && window_y < height - margin) {
        const int from = std::max(margin - area.left, 0);
        const int to = std::min(width - margin - area.left, area_width);
        for (int x = from; x < to; ++x)
          row[x] |= 0xFF000000u;
      }
      // Each row is converted from ARGB8888 to the surface's own format.
      SDL_ConvertPixels(area_width, 1, SDL_PIXELFORMAT_ARGB8888, row.data(), area_width * 4,
                        format->format, dst + static_cast<size_t>(y) * surface->pitch,
                        surface->pitch);
    }
  } else {
    // Without one, premultiplied colour is the image over black.
    SDL_ConvertPixels(area_width, area_height, SDL_PIXELFORMAT_ARGB8888, src, stride,
                      format->format, dst, surface->pitch);
  }
  if (SDL_MUSTLOCK(surface))
    SDL_UnlockSurface(surface);
  // Only the copied area is pushed to the screen.
  const SDL_Rect update{area.left, area.top, area_width, area_height};
  if (SDL_UpdateWindowSurfaceRects(window_, &update, 1) != 0)
    LOG(WARNING) << "Frame not shown: " << SDL_GetError();
}

void CWindowWnd::SetShadowMargin(int margin) {
  // Negative margins and the current one are ignored.
  if (!window_ || margin < 0 || margin == shadow_margin_)
    return;
  RECT client_on_screen;
  // The client area's screen rectangle is taken under the old margin and the SDL window is rebuilt
  // around it, e.g. a client at (100,100) of 800 x 600 with margin 20 gives an SDL window at
  // (80,80) of 840 x 640.
  GetWindowRect(&client_on_screen);
  shadow_margin_ = margin;
  // The client area stays as it was: no WM_SIZE or WM_MOVE follows.
  SDL_SetWindowSize(window_, client_on_screen.right - client_on_screen.left + 2 * margin,
                    client_on_screen.bottom - client_on_screen.top + 2 * margin);
  SDL_SetWindowPosition(window_, client_on_screen.left - margin, client_on_screen.top - margin);
}

POINT CWindowWnd::WindowPixelToClient(int x, int y) const {
  // E.g. with margin 10, pixel (15, 30) is client (5, 20); with RTL and client width 800, x
  // becomes 800-1-5 = 794.
  POINT pt{x - shadow_margin_, y - shadow_margin_};
  RECT client;
  if (layout_rtl_ && GetClientRect(&client))
    pt.x = client.right - 1 - pt.x;
  return pt;
}

RECT CWindowWnd::ClientToWindowPixels(const RECT& rc) const {
  RECT client;
  const bool mirror = layout_rtl_ && GetClientRect(&client);
  // Mirroring swaps the edges: with client width 800, x from 0 to 100 becomes 700 to 800.
  const int left = mirror ? client.right - rc.right : rc.left;
  const int right = mirror ? client.right - rc.left : rc.right;
  return RECT{left + shadow_margin_, rc.top + shadow_margin_, right + shadow_margin_,
              rc.bottom + shadow_margin_};
}

void CWindowWnd::SetCursor(const std::wstring& name) {
  // Made once per shape and kept for the process's life.
  static std::array<SDL_Cursor*, SDL_NUM_SYSTEM_CURSORS> cursors{};
  const SDL_SystemCursor id = CursorFromName(name);
  // Cursors are made on first use; a failed creation is tried again on the next call.
  if (!cursors[id])
    cursors[id] = SDL_CreateSystemCursor(id);
  if (cursors[id])
    SDL_SetCursor(cursors[id]);
}

HMONITOR CWindowWnd::GetMonitor() const {
  if (!window_)
    return -1;
  const int index = SDL_GetWindowDisplayIndex(window_);
  // A negative index, which SDL gives on failure, becomes -1.
  return index >= 0 ? index : -1;
}

void CWindowWnd::CheckMonitorDPI() {
  if (!window_)
    return;
  const int dpi = ui::GetMonitorDPI(GetMonitor());
  if (dpi == reported_dpi_)
    return;
  // A missing previous DPI counts as 96, which also avoids dividing by zero.
  const int old_dpi = reported_dpi_ > 0 ? reported_dpi_ : kDefaultDPI;
  reported_dpi_ = dpi;
  // The window at the new scale, its top-left corner kept.
  RECT rc;
  GetWindowRect(&rc);
  // Rounded scaling in 64 bits, e.g. a width of 800 going from 96 to 144 DPI gives (800*144+48)/96
  // = 1200.
  RECT suggested{rc.left, rc.top,
                 rc.left + static_cast<int>((static_cast<int64_t>(rc.right - rc.left) * dpi + old_dpi / 2) / old_dpi),
                 rc.top + static_cast<int>((static_cast<int64_t>(rc.bottom - rc.top) * dpi + old_dpi / 2) / old_dpi)};
  // suggested lives on the stack and is valid only while this send runs.
  SendMessage(WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

// static
CWindowWnd* CWindowWnd::FromHandle(HWND hwnd) {
  // Because the handle is the object pointer, a live handle is returned as the object itself.
  return ui::IsLiveWindow(hwnd) ? hwnd : nullptr;
}

LRESULT CWindowWnd::HandleMessage(UINT message, WPARAM, LPARAM) {
  switch (message) {
    case WM_CLOSE:
      // Closing destroys the window at once unless a derived HandleMessage answers WM_CLOSE
      // itself.
      DestroyWindow();
      return 0;
    case WM_NCHITTEST:
      // HTCLIENT makes OnSdlHitTest answer normal, so the base window cannot be dragged by its
      // face.
      return HTCLIENT;
    default:
      return 0;
  }
}

void CWindowWnd::OnFinalMessage(HWND) {}

const wchar_t* CWindowWnd::GetSuperClassName() const {
  return nullptr;
}

UINT CWindowWnd::GetClassStyle() const {
  return 0;
}

void CWindowWnd::ReportSize(WPARAM kind) {
  if (!window_)
    return;
  SIZE size;
  if (kind != SIZE_MINIMIZED) {
    RECT client;
    GetClientRect(&client);
    size = SIZE{client.right, client.bottom};
  }
  // Nothing is sent when both the size and the kind match the last report, so callers may report
  // freely.
  if (size == reported_size_ && kind == reported_size_kind_)
    return;
  reported_size_ = size;
  reported_size_kind_ = kind;
  SendMessage(WM_SIZE, kind, MAKELPARAM(size.cx, size.cy));
}

void CWindowWnd::ReportPosition() {
  if (!window_)
    return;
  RECT rc;
  GetWindowRect(&rc);
  const POINT position{rc.left, rc.top};
  // WM_MOVE is sent only when the client area's top-left corner really moved.
  if (position == reported_position_)
    return;
  reported_position_ = position;
  SendMessage(WM_MOVE, 0, MAKELPARAM(position.x, position.y));
}

bool UITranslateMessage(const MSG& msg) {
  // Every other message, and every other key, produces no WM_CHAR here.
  if (msg.message != WM_KEYDOWN)
    return false;
  switch (msg.wParam) {
    case VK_RETURN:
    case VK_BACK:
    case VK_TAB:
    case VK_ESCAPE:
      // The virtual key serves as the character, since VK_RETURN, VK_BACK, VK_TAB and VK_ESCAPE
      // share their values with CR, BS, TAB and ESC.
      return ui::PostUIMessage(MSG{msg.hwnd, WM_CHAR, msg.wParam, msg.lParam, msg.time});
    default:
      return false;
  }
}

LRESULT UIDispatchMessage(const MSG& msg) {
  // Messages for stale handles are dropped, with result 0.
  CWindowWnd* window = CWindowWnd::FromHandle(static_cast<HWND>(msg.hwnd));
  return window ? window->SendMessage(msg.message, msg.wParam, msg.lParam) : 0;
}

namespace ui {

void SetWindowIconLoader(ResourceBytesLoader loader) {
  IconSettings& settings = GetIconSettings();
  std::lock_guard<std::mutex> guard(settings.lock);
  // Replaces any earlier loader; SetIcon uses whichever loader is set when it runs.
  settings.loader = std::move(loader);
}

void SetIconResourceName(UINT id, const std::wstring& resource_name) {
  IconSettings& settings = GetIconSettings();
  std::lock_guard<std::mutex> guard(settings.lock);
  // A later call for the same id overwrites the earlier name.
  settings.names[id] = resource_name;
}

}  // namespace ui
