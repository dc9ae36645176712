/*
 * Keeps the live windows in one process-wide, mutex-guarded list in creation order, each with its
 * SDL window id and a serial from a counter starting at 1, so a serial of 0 means not live. Each
 * function holds the lock for its whole lookup.
 */
#include "platform/ui/window_registry.h"

#include <algorithm>
#include <mutex>

namespace ui {

namespace {

struct Entry {
  HWND hwnd;
  uint32_t sdl_window_id;
  uint64_t serial;
};

struct Registry {
  std::mutex lock;
  std::vector<Entry> windows;  // creation order; a handful at most
  uint64_t next_serial = 1;
};

Registry& GetRegistry() {
  // Never deleted, so calls made while statics are destroyed still find it.
  static auto* registry = new Registry;
  return *registry;
}

const Entry* Find(const Registry& registry, HWND hwnd) {
  auto it = std::find_if(registry.windows.begin(), registry.windows.end(),
                         [hwnd](const Entry& entry) { return entry.hwnd == hwnd; });
  return it == registry.windows.end() ? nullptr : &*it;
}

}  // namespace

void RegisterWindow(HWND hwnd, uint32_t sdl_window_id) {
  Registry& registry = GetRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  // A null or already registered handle is ignored; a repeat keeps its first serial.
  if (!hwnd || Find(registry, hwnd))
    return;
  registry.windows.push_back({hwnd, sdl_window_id, registry.next_serial++});
}

void UnregisterWindow(HWND hwnd) {
  Registry& registry = GetRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  // An unknown handle removes nothing.
  std::erase_if(registry.windows, [hwnd](const Entry& entry) { return entry.hwnd == hwnd; });
}

uint64_t WindowSerial(HWND hwnd) {
  Registry& registry = GetRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  const Entry* entry = Find(registry, hwnd);
  return entry ? entry->serial : 0;
}

bool IsLiveWindow(HWND hwnd) {
  return hwnd && WindowSerial(hwnd) != 0;
}

HWND WindowFromSdlId(uint32_t sdl_window_id) {
  Registry& registry = GetRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  for (const Entry& entry : registry.windows) {
    // The first match in creation order wins.
    if (entry.sdl_window_id == sdl_window_id)
      return entry.hwnd;
  }
  return nullptr;
}

std::vector<HWND> LiveWindows() {
  Registry& registry = GetRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  // A copy taken under the lock, so callers can walk it while windows come and go.
  std::vector<HWND> result;
  result.reserve(registry.windows.size());
  for (const Entry& entry : registry.windows)
    result.push_back(entry.hwnd);
  return result;
}

}  // namespace ui
