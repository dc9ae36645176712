/*
 * Asks X11 for a 32-bit TrueColor visual before windows are made, and later checks whether a given
 * window shows translucent pixels; a test override in g_forced answers first, and any other video
 * driver answers no.
 */
#include "platform/ui/window_translucency.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <atomic>
#include <cstring>
#include <string>

#include "platform/base/logging.h"

namespace {

// -1 asks the window system; 0 and 1 are forced answers.
std::atomic<int> g_forced{-1};

bool IsX11() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "x11") == 0;
}

}  // namespace

namespace ui {

void PrepareTranslucentWindow() {
  if (!IsX11())
    return;
  // Looked up once: visual ids do not change while the server runs.
  static const std::string visual_id = [] {
    // Runs on the first call only; an empty result (hint already set, no display, no such visual)
    // is cached too, so later calls set nothing.
    const char* set = SDL_GetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID);
    if (set && *set)
      return std::string();  // chosen elsewhere; leave it
    // A short-lived connection of its own, closed again below.
    Display* display = XOpenDisplay(nullptr);
    if (!display)
      return std::string();
    XVisualInfo info;
    std::string id;
    if (XMatchVisualInfo(display, DefaultScreen(display), 32, TrueColor, &info))
      id = std::to_string(info.visualid);
    else
      LOG(INFO) << "the X server has no 32-bit visual: windows stay opaque";
    XCloseDisplay(display);
    return id;
  }();
  if (!visual_id.empty())
    SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, visual_id.c_str());
}

bool CanShowTranslucency(SDL_Window* window) {
  const int forced = g_forced.load();
  if (forced >= 0)
    return forced == 1;
  if (!window || !IsX11())
    return false;
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11)
    return false;
  Display* display = wm.info.x11.display;
  XWindowAttributes attributes;
  // Depth 32 on the window itself shows the visual was granted; the compositor check follows.
  if (!XGetWindowAttributes(display, wm.info.x11.window, &attributes) || attributes.depth != 32)
    return false;
  const int screen = XScreenNumberOfScreen(attributes.screen);
  const std::string selection = "_NET_WM_CM_S" + std::to_string(screen);
  const Atom atom = XInternAtom(display, selection.c_str(), False);
  return atom != None && XGetSelectionOwner(display, atom) != None;
}

void SetTranslucencyForTesting(int answer) {
  // Any negative gives -1 and any other nonzero gives 1, so 5 forces true.
  g_forced.store(answer < 0 ? -1 : answer != 0 ? 1 : 0);
}

}  // namespace ui
