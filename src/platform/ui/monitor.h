#ifndef PLATFORM_UI_MONITOR_H_
#define PLATFORM_UI_MONITOR_H_

#include <string_view>

#include "platform/ui/ui_types.h"

// Displays ("monitors", HMONITOR = SDL display index) and their DPI.
namespace ui {

// The DPI windows on `monitor` use, first found of:
//   1. the test override (SetMonitorDPIForTesting), then the environment
//      variable OXBROOK_MONITOR_DPI (both apply to every display);
//   2. on X11, "Xft.dpi" of the X resources: the scale the desktop was set to
//      (SDL's own figure there is the physical density of the screen, which
//      is not a scale anybody chose);
//   3. SDL's display DPI, rounded to the nearest 25 % step (a multiple of
//      24), at least 96, since it is a measurement rather than a setting;
//   4. 96.
// Values outside 48..960 are not believed.
int GetMonitorDPI(HMONITOR monitor);

// 0 removes the override. UI thread: windows whose DPI changes by it are sent
// WM_DPICHANGED at once.
void SetMonitorDPIForTesting(int dpi);

struct MonitorInfo {
  RECT rcMonitor;  // the display, in screen coordinates
  RECT rcWork;     // its usable part (without panels and docks)
  bool primary = false;
};
// False for a display that does not exist.
bool GetMonitorInfo(HMONITOR monitor, MonitorInfo* info);

// The display holding the most of `rect`, else the nearest; -1 when SDL knows
// no display.
HMONITOR MonitorFromRect(const RECT& rect);
// The display of a live window, else -1.
HMONITOR MonitorFromWindow(HWND hwnd);

// The "Xft.dpi" value of X resources text (XResourceManagerString), 0 when
// absent or not believable.
int ParseXftDPI(std::string_view resources);

// Forgets what was read about the displays (their X resources); the SDL pump
// calls it when the displays change.
void ResetMonitorCache();

}  // namespace ui

#endif  // PLATFORM_UI_MONITOR_H_
