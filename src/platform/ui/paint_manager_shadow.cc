#include <cairo.h>

#include "platform/ui/paint_manager.h"
#include "platform/ui/shadow_ui.h"
#include "platform/ui/window_translucency.h"
#include "platform/ui/window_wnd.h"

// The paint manager's part in the window's drop shadow: the window grows by
// the shadow's size on each side where the window system shows translucent
// pixels, and the shadow is drawn into that margin, under the client area.

void CPaintManagerUI::UpdateShadowMargin() {
  CWindowWnd* window = CWindowWnd::FromHandle(hwnd_);
  int margin = 0;
  if (window && shadow_->IsVisible() && !shadow_->GetImage().empty() &&
      ui::CanShowTranslucency(window->GetSDLWindow()))
    margin = shadow_->GetShadowSize();
  if (window)
    window->SetShadowMargin(margin);
  // The offscreen surface follows at the paint (EnsureOffscreen).
}

void CPaintManagerUI::PaintShadow(const RECT& window_area) {
  if (!offscreen_)
    return;
  const RECT whole{0, 0, cairo_image_surface_get_width(offscreen_),
                   cairo_image_surface_get_height(offscreen_)};
  cairo_t* cr = cairo_create(offscreen_);
  cairo_rectangle(cr, window_area.left, window_area.top, window_area.right - window_area.left,
                  window_area.bottom - window_area.top);
  cairo_clip(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  shadow_->Paint(cr, whole, window_area);
  cairo_destroy(cr);
}
