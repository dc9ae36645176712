#ifndef PLATFORM_UI_WINDOW_REGISTRY_H_
#define PLATFORM_UI_WINDOW_REGISTRY_H_

#include <cstdint>
#include <vector>

#include "platform/ui/ui_types.h"

// The live windows of the process, so that a stale handle is harmless. Each
// window gets a serial number when registered: a message queued for a window
// is delivered only if the same window (not a new one at the same address)
// is still live. Thread-safe.
namespace ui {

void RegisterWindow(HWND hwnd, uint32_t sdl_window_id);
void UnregisterWindow(HWND hwnd);

// 0 when `hwnd` is not live.
uint64_t WindowSerial(HWND hwnd);
bool IsLiveWindow(HWND hwnd);
// The live window made on SDL window `sdl_window_id`, else null.
HWND WindowFromSdlId(uint32_t sdl_window_id);
// The live windows in creation order.
std::vector<HWND> LiveWindows();

}  // namespace ui

#endif  // PLATFORM_UI_WINDOW_REGISTRY_H_
