#ifndef PLATFORM_BASE_NATIVE_MESSAGE_H_
#define PLATFORM_BASE_NATIVE_MESSAGE_H_

#include <cstdint>

// A native window message as the UI loop hands it to its dispatcher. The host
// UI library fills it from its own events.
struct MSG {
  void* hwnd;
  uint32_t message;
  uintptr_t wParam;
  intptr_t lParam;
  uint32_t time;
};

#endif  // PLATFORM_BASE_NATIVE_MESSAGE_H_
