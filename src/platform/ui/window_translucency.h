#ifndef PLATFORM_UI_WINDOW_TRANSLUCENCY_H_
#define PLATFORM_UI_WINDOW_TRANSLUCENCY_H_

struct SDL_Window;

namespace ui {

// Per-pixel translucent windows (the drop shadow around a window needs them).
//
// On X11 a window shows translucent pixels when it has a 32-bit ARGB visual
// and a compositing manager runs (the _NET_WM_CM_S<screen> selection has an
// owner); without a compositor such a window shows its pixels over black.
// Other video drivers (the offscreen one among them) are taken as opaque.

// Before SDL makes a window: asks for a 32-bit ARGB visual when the X server
// has one (the SDL_VIDEO_X11_WINDOW_VISUALID hint; an id the caller or the
// environment set is kept). Does nothing on other drivers.
void PrepareTranslucentWindow();

// Whether `window` shows translucent pixels now. Asks the X server (one
// round trip): call it when the layout changes, not for every frame.
bool CanShowTranslucency(SDL_Window* window);

// Tests: 1 answers true, 0 false, -1 (the default) asks the window system.
void SetTranslucencyForTesting(int answer);

}  // namespace ui

#endif  // PLATFORM_UI_WINDOW_TRANSLUCENCY_H_
