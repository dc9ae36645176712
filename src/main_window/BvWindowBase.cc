/*
 * Makes a layout window follow the DPI of its monitor, capped at kMaxDPI. InitWindow records the
 * layout's shadow as a 100 % template and applies the first DPI. Each later WM_DPICHANGED rescales
 * the DPI object, resizes the window and swaps in the shadow for the new scale. WM_GETMINMAXINFO
 * is answered from the layout's 100 % limits, scaled to the current DPI. After a WM_DISPLAYCHANGE
 * on a visible window, the next min-max query is left alone.
 */
#include "main_window/BvWindowBase.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/ui/control_ui.h"
#include "platform/ui/dpi.h"
#include "platform/ui/monitor.h"
#include "platform/ui/shadow_ui.h"

namespace {

// A minimised window's left edge, where the window system parks it.
constexpr int kMinimizedLeft = -32000;

// A 240-DPI monitor yields 192; anything at or below the cap passes unchanged.
int CapDPI(int dpi) {
  return std::min(dpi, BvWindowBase::kMaxDPI);
}

// Uses strict comparisons, so rectangles that only share an edge, or an empty rectangle, do not
// intersect.
bool Intersects(const RECT& a, const RECT& b) {
  return std::max(a.left, b.left) < std::min(a.right, b.right) &&
         std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

}  // namespace

BvWindowBase::BvWindowBase() = default;

BvWindowBase::~BvWindowBase() = default;

// static
std::wstring BvWindowBase::ShadowImageForScale(const std::wstring& name,
                                               int scale_percent) {
  if (scale_percent == 100)
    return name;
  const std::wstring replacement = L"@" + std::to_wstring(scale_percent) + L".";
  std::wstring result;
  for (wchar_t ch : name) {
    if (ch == L'.')
      result += replacement;
    else
      result += ch;
  }
  return result;
}

void BvWindowBase::OnDpiChanged(int /*dpi*/) {}

void BvWindowBase::InitWindow() {
  WindowImplBase::InitWindow();

  // The layout's shadow, as written, is the template every DPI scales.
  CShadowUI* shadow = m_pm.GetShadow();
  // The template is captured only when the layout shows a shadow; without one, ApplyShadowForDPI
  // does nothing for the rest of the window's life.
  if (shadow && shadow->IsShowShadow()) {
    shadow_template_ = std::make_unique<ShadowTemplate>();
    shadow_template_->size = shadow->GetShadowSize();
    shadow_template_->corner = shadow->GetShadowCorner();
    shadow_template_->image = shadow->GetImage();
  }

  RECT window_rect;
  GetWindowRect(&window_rect);
  const HMONITOR monitor = ui::MonitorFromRect(window_rect);
  const int dpi = CapDPI(CDPI::GetDPIOfMonitor(monitor));
  // Set before ApplyShadowForDPI, which takes its scale from the paint manager's DPI object.
  m_pm.SetDPI(dpi);
  ApplyShadowForDPI();
  current_dpi_ = dpi;
}

LRESULT BvWindowBase::HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_DPICHANGED:
      return OnDpiChangedMessage(wparam, lparam);
    case WM_GETMINMAXINFO:
      return OnMinMaxInfo(lparam);
    case WM_DISPLAYCHANGE:
      // The flag is consumed by exactly one later WM_GETMINMAXINFO, which then keeps the system's
      // default answer.
      if (IsWindowVisible())
        skip_next_min_max_query_ = true;
      return 0;
    default:
      return WindowImplBase::HandleMessage(msg, wparam, lparam);
  }
}

LRESULT BvWindowBase::OnDpiChangedMessage(WPARAM wparam, LPARAM lparam) {
  const int dpi = CapDPI(HIWORD(wparam));
  CDPI* dpi_object = m_pm.GetDPIObj();
  // Read before SetScale so that the old and new scales give the resize ratio.
  const int old_scale = dpi_object->GetScale();
  dpi_object->SetScale(dpi);
  const int new_scale = dpi_object->GetScale();
  m_pm.ResetDPIAssets();

  // The suggested rectangle is sized for the monitor's own DPI, which can
  // lie above the cap; the window is sized for the DPI it really uses, so it
  // keeps its size in layout units. The suggested top-left corner is kept.
  RECT client;
  RECT target;
  GetWindowRect(&target);
  // Without a suggested rectangle, the window keeps its current top-left corner.
  if (lparam)
    target = *reinterpret_cast<const RECT*>(lparam);
  // A zero old scale would divide by zero, so the window keeps its size then, as it does when the
  // client rectangle cannot be read.
  if (GetClientRect(&client) && old_scale > 0) {
    const auto rescale = [&](int value) {
      // Rounds to nearest in 64 bits: a 400-pixel client going from 100 to 150 gives
      // (400*150+50)/100 = 600.
      return static_cast<int>((int64_t{value} * new_scale + old_scale / 2) / old_scale);
    };
    const int cx = rescale(client.right - client.left);
    const int cy = rescale(client.bottom - client.top);
    SetWindowPos(nullptr, target.left, target.top, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
  }

  ApplyShadowForDPI();
  current_dpi_ = dpi;
  if (CControlUI* root = m_pm.GetRoot())
    root->NeedUpdate();
  OnDpiChanged(dpi);
  return 0;
}

LRESULT BvWindowBase::OnMinMaxInfo(LPARAM lparam) {
  auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
  if (skip_next_min_max_query_) {
    skip_next_min_max_query_ = false;
    return 0;
  }
  if (!info)
    return 0;

  const HMONITOR monitor = ui::MonitorFromWindow(GetHWND());
  ui::MonitorInfo monitor_info;
  RECT window_rect;
  // A window on no monitor, or whose rectangles cannot be read, gets the default answer.
  if (!ui::GetMonitorInfo(monitor, &monitor_info) || !GetWindowRect(&window_rect) ||
      !Intersects(window_rect, monitor_info.rcMonitor))
    return 0;

  RECT work = monitor_info.rcWork;
  // On a secondary monitor the work area is given at origin 0,0 with its size kept; on the primary
  // its own coordinates are used.
  if (!monitor_info.primary) {
    work = RECT{0, 0, work.right - work.left, work.bottom - work.top};
  }
  const int work_cx = work.right - work.left;
  const int work_cy = work.bottom - work.top;

  const bool minimized = IsMinimized() || window_rect.left == kMinimizedLeft;
  const int dpi = CapDPI(minimized ? m_pm.GetDPIObj()->GetDPI()
                                   : CDPI::GetDPIOfMonitor(monitor));

  info->ptMaxPosition = POINT{work.left, work.top};
  info->ptMaxSize = POINT{work_cx, work_cy};

  // The paint manager keeps the layout's limits at 100 %.
  CDPI scaler;
  scaler.SetScale(dpi);
  const SIZE min_info = scaler.Scale(m_pm.GetMinInfo());
  const SIZE max_info = scaler.Scale(m_pm.GetMaxInfo());
  // A zero limit means none: at 150 % a layout maximum of 0x600 gives the work-area width and a
  // height of 900.
  info->ptMaxTrackSize = POINT{max_info.cx != 0 ? max_info.cx : work_cx,
                               max_info.cy != 0 ? max_info.cy : work_cy};
  info->ptMinTrackSize = POINT{min_info.cx, min_info.cy};
  return 0;
}

void BvWindowBase::ApplyShadowForDPI() {
  CShadowUI* shadow = m_pm.GetShadow();
  if (!shadow_template_ || !shadow)
    return;
  const CDPI* dpi = m_pm.GetDPIObj();
  const int size = dpi->Scale(shadow_template_->size);
  const RECT corner = dpi->Scale(shadow_template_->corner);
  const std::wstring image =
      ShadowImageForScale(shadow_template_->image, dpi->GetScale());
  // A scale the skin has no image for keeps the shadow as it was.
  if (!m_pm.GetImageEx(image))
    return;
  // The shadow stays disabled while the four settings change and is enabled once they are all set.
  shadow->DisableShadow(true);
  shadow->SetSize(size);
  shadow->SetImage(image);
  shadow->SetShadowCorner(corner);
  shadow->DisableShadow(false);
  // Laid out again at the window's current size.
  RECT client;
  if (GetClientRect(&client)) {
    PostMessage(WM_SIZE, SIZE_RESTORED,
                MAKELPARAM(client.right - client.left, client.bottom - client.top));
  }
}
