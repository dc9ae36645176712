/*
 * Works out the DPI and bounds of displays, and which display a rectangle belongs to, from SDL's
 * display list with overrides in front. GetMonitorDPI asks its sources in a fixed order and takes
 * the first nonzero answer; each source returns 0 when it has nothing believable. The X resource
 * value is read under a lock and cached, a failed read included, until ResetMonitorCache clears
 * it. The test override is an atomic, so reading it needs no lock.
 */
#include "platform/ui/monitor.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string_view>

#include "platform/base/logging.h"
#include "platform/ui/window_registry.h"
#include "platform/ui/window_wnd.h"

// Last: Xlib defines macros with common names (None, Status, Bool).
#include <X11/Xlib.h>

namespace ui {

namespace {

constexpr int kDefaultDPI = 96;
constexpr int kMinBelievableDPI = 48;
constexpr int kMaxBelievableDPI = 960;
constexpr int kDPIStep = 24;  // 25 %
constexpr char kDPIEnvironmentVariable[] = "OXBROOK_MONITOR_DPI";

std::atomic<int> g_dpi_override{0};

bool Believable(long dpi) {
  return dpi >= kMinBelievableDPI && dpi <= kMaxBelievableDPI;
}

int DPIFromEnvironment() {
  const char* text = std::getenv(kDPIEnvironmentVariable);
  if (!text || !*text)
    return 0;
  char* end = nullptr;
  const long dpi = std::strtol(text, &end, 10);
  // The whole value must be a number: "120dpi" or "1e3" stops strtol early and is rejected, as is
  // 30. The warning is logged only on the first rejection in the process.
  if (*end != '\0' || !Believable(dpi)) {
    static std::once_flag logged;
    std::call_once(logged, [text] {
      LOG(WARNING) << kDPIEnvironmentVariable << "=\"" << text
                   << "\" ignored: not a DPI between " << kMinBelievableDPI
                   << " and " << kMaxBelievableDPI;
    });
    return 0;
  }
  return static_cast<int>(dpi);
}

}  // namespace

int ParseXftDPI(std::string_view resources) {
  constexpr std::string_view kKey = "Xft.dpi:";
  size_t at = 0;
  while (at < resources.size()) {
    size_t end = resources.find('\n', at);
    if (end == std::string_view::npos)
      end = resources.size();
    std::string_view line = resources.substr(at, end - at);
    // Only a line that starts with the key counts, and the first such line decides. A tab then 144
    // gives 144, " 96.4" gives 96, and an unbelievable value returns 0 without reading later
    // lines.
    if (line.substr(0, kKey.size()) == kKey) {
      std::string_view value = line.substr(kKey.size());
      while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
        value.remove_prefix(1);
      double dpi = 0;
      const auto [unused, error] = std::from_chars(value.data(), value.data() + value.size(), dpi);
      return error == std::errc() && Believable(std::lround(dpi)) ? static_cast<int>(std::lround(dpi)) : 0;
    }
    at = end + 1;
  }
  return 0;
}

namespace {

// The X resources are read once, on their own connection to the display SDL
// uses (DISPLAY), and again after ResetMonitorCache.
std::mutex g_xft_lock;
std::optional<int> g_xft_dpi;

int XftDPI() {
  const char* driver = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
  if (!driver || std::strcmp(driver, "x11") != 0)
    return 0;
  std::lock_guard<std::mutex> guard(g_xft_lock);
  if (!g_xft_dpi) {
    // 0 is stored before the display is opened, so a failed connection or missing resources is
    // cached too and not retried until ResetMonitorCache.
    g_xft_dpi = 0;
    if (Display* display = XOpenDisplay(nullptr)) {
      if (const char* resources = XResourceManagerString(display))
        g_xft_dpi = ParseXftDPI(resources);
      XCloseDisplay(display);
    }
  }
  return *g_xft_dpi;
}

int SdlDisplayDPI(HMONITOR monitor) {
  if (!SDL_WasInit(SDL_INIT_VIDEO) || monitor < 0)
    return 0;
  float diagonal = 0;
  if (SDL_GetDisplayDPI(monitor, &diagonal, nullptr, nullptr) != 0)
    return 0;
  const long measured = std::lround(diagonal);
  if (!Believable(measured))
    return 0;
  // Rounds to the nearest multiple of 24, halves up: a measured 110 gives (110 + 12) / 24 * 24 =
  // 120, and a measured 60 gives 72, which is raised to 96.
  const long stepped = (measured + kDPIStep / 2) / kDPIStep * kDPIStep;
  return static_cast<int>(std::max<long>(stepped, kDefaultDPI));
}

RECT FromSdlRect(const SDL_Rect& rect) {
  return RECT{rect.x, rect.y, rect.x + rect.w, rect.y + rect.h};
}

// Area of the overlap of two rectangles, 0 when they do not meet.
long long Overlap(const RECT& a, const RECT& b) {
  const long long w = std::min(a.right, b.right) - std::max(a.left, b.left);
  const long long h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  // right and bottom are exclusive, so rectangles that only touch give 0.
  return w > 0 && h > 0 ? w * h : 0;
}

// Distance from the centre of `rect` to the nearest point of `area`, squared.
long long DistanceSquared(const RECT& rect, const RECT& area) {
  const long long x = (static_cast<long long>(rect.left) + rect.right) / 2;
  const long long y = (static_cast<long long>(rect.top) + rect.bottom) / 2;
  // With right and bottom exclusive, a centre at area.right is already one pixel outside, hence
  // the +1. A centre inside the area gives 0.
  const long long dx = x < area.left ? area.left - x : (x >= area.right ? x - area.right + 1 : 0);
  const long long dy = y < area.top ? area.top - y : (y >= area.bottom ? y - area.bottom + 1 : 0);
  return dx * dx + dy * dy;
}

}  // namespace

int GetMonitorDPI(HMONITOR monitor) {
  if (int dpi = g_dpi_override.load(std::memory_order_relaxed))
    return dpi;
  if (int dpi = DPIFromEnvironment())
    return dpi;
  if (int dpi = XftDPI())
    return dpi;
  if (int dpi = SdlDisplayDPI(monitor))
    return dpi;
  return kDefaultDPI;
}

void SetMonitorDPIForTesting(int dpi) {
  // Negative values count as 0, which removes the override. Every live window then rechecks its
  // DPI against the new value.
  g_dpi_override.store(dpi > 0 ? dpi : 0, std::memory_order_relaxed);
  for (HWND hwnd : LiveWindows()) {
    if (CWindowWnd* window = CWindowWnd::FromHandle(hwnd))
      window->CheckMonitorDPI();
  }
}

bool GetMonitorInfo(HMONITOR monitor, MonitorInfo* info) {
  if (!SDL_WasInit(SDL_INIT_VIDEO) || monitor < 0 || monitor >= SDL_GetNumVideoDisplays())
    return false;
  SDL_Rect bounds;
  SDL_Rect usable;
  if (SDL_GetDisplayBounds(monitor, &bounds) != 0)
    return false;
  // Without usable bounds, the whole display counts as usable.
  if (SDL_GetDisplayUsableBounds(monitor, &usable) != 0)
    usable = bounds;
  info->rcMonitor = FromSdlRect(bounds);
  info->rcWork = FromSdlRect(usable);
  // SDL lists the primary display first.
  info->primary = monitor == 0;
  return true;
}

HMONITOR MonitorFromRect(const RECT& rect) {
  if (!SDL_WasInit(SDL_INIT_VIDEO))
    return -1;
  HMONITOR best = -1;
  long long best_overlap = 0;
  long long best_distance = 0;
  const int count = SDL_GetNumVideoDisplays();
  for (int index = 0; index < count; ++index) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(index, &bounds) != 0)
      continue;
    const RECT area = FromSdlRect(bounds);
    const long long overlap = Overlap(rect, area);
    const long long distance = DistanceSquared(rect, area);
    // Overlap decides first, and the earliest display keeps ties. Distance only decides while no
    // display overlaps, so a rect partly on display 1 and near display 0 picks 1.
    if (best < 0 || overlap > best_overlap ||
        (overlap == 0 && best_overlap == 0 && distance < best_distance)) {
      best = index;
      best_overlap = overlap;
      best_distance = distance;
    }
  }
  return best;
}

HMONITOR MonitorFromWindow(HWND hwnd) {
  CWindowWnd* window = CWindowWnd::FromHandle(hwnd);
  return window ? window->GetMonitor() : -1;
}

void ResetMonitorCache() {
  std::lock_guard<std::mutex> guard(g_xft_lock);
  g_xft_dpi.reset();
}

}  // namespace ui
