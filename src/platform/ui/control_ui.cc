/*
 * Holds the state every control shares (geometry, colours, images, border, flags) and turns it
 * into painting, layout requests and event handling on its paint manager. Setters store a value
 * and then either request a repaint through Invalidate or a relayout of the parent through
 * NeedParentUpdate; neither does anything until SetManager has given the control a manager. Sizes
 * are stored unscaled and scaled by the manager's DPI object each time they are read. Events pass
 * through Event to OnEvent listeners and then DoEvent, which bubbles what it leaves unhandled to
 * the parent. Paint clips to the dirty area and the rounded corners, then DoPaint draws the layers
 * in a fixed order.
 */
#include "platform/ui/control_ui.h"

#include <cairo.h>

#include <cmath>
#include <cstdlib>

#include "platform/base/logging.h"
#include "platform/base/strings/sys_string_conversions.h"
#include "platform/ui/attribute_util.h"
#include "platform/ui/dpi.h"
#include "platform/ui/gradient_direction.h"
#include "platform/ui/paint_manager.h"
#include "platform/ui/render_engine.h"
#include "platform/ui/ui_messages.h"

// Sections: life cycle | identity and text | colours, images, border |
// position and size | state | lookup and update | events | attributes |
// painting.

namespace {

// Used for the quarter-arc angles in RoundRectPath.
constexpr double kPi = 3.14159265358979323846;

// A background gradient over `rc` through two or three colours, in the
// direction of `direction` (GradientLineFor; a bare "deg" falls back to top
// to bottom).
void FillGradient(HDC hdc, const RECT& rc, const RECT& clip, DWORD c1, DWORD c2, DWORD c3,
                  const CDuiString& direction) {
  // The default line runs from top to bottom at the left edge; it stays in force when
  // GradientLineFor does not replace it.
  ui::GradientLine line{double(rc.left), double(rc.top), double(rc.left), double(rc.bottom)};
  ui::GradientLineFor(direction, rc.left, rc.top, rc.right, rc.bottom, &line);
  // The pattern spans the whole item rect while only `clip` is filled, so a partial repaint gets
  // the same colours at each point as a full one.
  cairo_pattern_t* pattern = cairo_pattern_create_linear(line.x0, line.y0, line.x1, line.y1);
  auto add_stop = [pattern](double offset, DWORD argb) {
    // Unpacks ARGB into cairo's 0..1 components; for example 0xFF336699 gives red 0.2, green 0.4,
    // blue 0.6 and alpha 1.0.
    cairo_pattern_add_color_stop_rgba(pattern, offset, ((argb >> 16) & 0xFF) / 255.0,
                                      ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                                      ((argb >> 24) & 0xFF) / 255.0);
  };
  add_stop(0, c1);
  // A zero third colour counts as absent, giving a two-stop gradient; a nonzero one puts the
  // second colour at the midpoint.
  if (c3 != 0) {
    add_stop(0.5, c2);
    add_stop(1, c3);
  } else {
    add_stop(1, c2);
  }
  // Save and restore keep this fill's path and source from leaking into later drawing on the same
  // context.
  cairo_save(hdc);
  cairo_rectangle(hdc, clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
  cairo_set_source(hdc, pattern);
  cairo_fill(hdc);
  cairo_restore(hdc);
  // cairo_set_source took its own reference, so releasing ours here leaves the context unaffected.
  cairo_pattern_destroy(pattern);
}

// A rounded-rectangle path with corner radii rx, ry.
void RoundRectPath(cairo_t* cr, const RECT& rc, double rx, double ry) {
  const double w = rc.right - rc.left, h = rc.bottom - rc.top;
  // Radii are capped at half the side so opposite corners cannot overlap; a 20x10 rect asked for
  // 8,8 gets 8,5.
  rx = std::min(rx, w / 2);
  ry = std::min(ry, h / 2);
  // A zero or negative radius, which also follows from an empty rect, draws square corners.
  if (rx <= 0 || ry <= 0) {
    cairo_rectangle(cr, rc.left, rc.top, w, h);
    return;
  }
  // A new sub-path keeps the first arc from being joined by a line to any earlier current point.
  cairo_new_sub_path(cr);
  // Each row is a corner ellipse centre and the angle its quarter arc starts at, going clockwise
  // from the top-right corner; cairo_arc adds the straight sides between consecutive arcs.
  const double corners[4][3] = {{rc.right - rx, rc.top + ry, -kPi / 2},
                                {rc.right - rx, rc.bottom - ry, 0},
                                {rc.left + rx, rc.bottom - ry, kPi / 2},
                                {rc.left + rx, rc.top + ry, kPi}};
  for (const auto& c : corners) {
    cairo_save(cr);
    cairo_translate(cr, c[0], c[1]);
    // Scaling a unit circle by rx, ry makes an elliptic arc; the restore drops the transform
    // before the next corner, while the points already added stay in device space.
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, c[2], c[2] + kPi / 2);
    cairo_restore(cr);
  }
  // Closes the gap from the end of the top-left arc back to the start of the first arc.
  cairo_close_path(cr);
}

bool IsPtIn(const RECT& rc, POINT pt) {
  return CDuiRect(rc).IsPtIn(pt);
}

}  // namespace

// ---- life cycle ----

CControlUI::CControlUI() = default;

CControlUI::~CControlUI() {
  // Destroy listeners run while the control still holds its manager; only then is the manager
  // handed the control through ReapObjects.
  OnDestroy(this);
  if (manager_)
    manager_->ReapObjects(this);
}

void CControlUI::SetManager(CPaintManagerUI* manager, CControlUI* parent, bool init) {
  manager_ = manager;
  parent_ = parent;
  // Init runs only when both a manager and `init` are given; otherwise the caller must call Init
  // later.
  if (init && manager_)
    Init();
}

void CControlUI::Init() {
  if (inited_)
    return;
  // The flag is set before DoInit so a nested Init call from DoInit or an OnInit listener returns
  // at once.
  inited_ = true;
  DoInit();
  OnInit(this);
}

// Hook for controls that need setup once they have a manager; the base does nothing.
void CControlUI::DoInit() {}

// ---- identity and text ----

CDuiString CControlUI::GetName() const {
  return name_;
}

void CControlUI::SetName(const CDuiString& name) {
  name_ = name;
}

const wchar_t* CControlUI::GetClass() const {
  return L"ControlUI";
}

void* CControlUI::GetInterface(const CDuiString& name) {
  // The base answers only to "Control"; any other name gives null.
  return name == L"Control" ? this : nullptr;
}

UINT CControlUI::GetControlFlags() const {
  // With no UIFLAG_TABSTOP flag, DoEvent treats the control as one that does not take presses and
  // passes them on to the parent.
  return 0;
}

bool CControlUI::Activate() {
  // The base only reports whether activation is possible; DoEvent ignores the result.
  return IsVisible() && IsEnabled();
}

CControlUI* CControlUI::GetParent() const {
  return parent_;
}

CDuiString CControlUI::GetText() const {
  return text_;
}

void CControlUI::SetText(const CDuiString& text) {
  // Equal text returns early so no repaint is requested; the colour, image and border setters
  // below follow the same rule.
  if (text_ == text)
    return;
  text_ = text;
  Invalidate();
}

// ---- colours, images, border ----

void CControlUI::SetBkColor(DWORD color) {
  if (bk_color_ == color)
    return;
  bk_color_ = color;
  Invalidate();
}

void CControlUI::SetBkColor2(DWORD color) {
  if (bk_color2_ == color)
    return;
  bk_color2_ = color;
  Invalidate();
}

void CControlUI::SetBkColor3(DWORD color) {
  if (bk_color3_ == color)
    return;
  bk_color3_ = color;
  Invalidate();
}

void CControlUI::SetGradient(const CDuiString& gradient) {
  // No equality check here: every call repaints, as in the other setters without one.
  gradient_ = gradient;
  Invalidate();
}

void CControlUI::SetBkImage(const CDuiString& image) {
  if (bk_image_ == image)
    return;
  bk_image_ = image;
  Invalidate();
}

void CControlUI::SetForeColor(DWORD color) {
  fore_color_ = color;
  Invalidate();
}

void CControlUI::SetForeImage(const CDuiString& image) {
  fore_image_ = image;
  Invalidate();
}

void CControlUI::SetBorderColor(DWORD color) {
  if (border_color_ == color)
    return;
  border_color_ = color;
  Invalidate();
}

void CControlUI::SetFocusBorderColor(DWORD color) {
  focus_border_color_ = color;
  Invalidate();
}

int CControlUI::GetBorderSize() const {
  // Reports only the left side, scaled; GetBorderRectSize gives all four.
  return ScaleValue(rc_border_size_.left);
}

void CControlUI::SetBorderSize(int size) {
  // One width for all four sides, which PaintBorder then draws as a single rect.
  SetBorderSize(RECT{size, size, size, size});
}

void CControlUI::SetBorderSize(const RECT& rc) {
  rc_border_size_ = rc;
  Invalidate();
}

RECT CControlUI::GetBorderRectSize() const {
  return ScaleValue(rc_border_size_);
}

SIZE CControlUI::GetBorderRound() const {
  return ScaleValue(cxy_border_round_);
}

void CControlUI::SetBorderRound(SIZE round) {
  cxy_border_round_ = round;
  Invalidate();
}

void CControlUI::SetBorderStyle(int style) {
  border_style_ = style;
  Invalidate();
}

bool CControlUI::DrawImage(HDC hdc, const CDuiString& image, const CDuiString& modify) {
  // An empty image string draws nothing and returns false.
  if (image.empty())
    return false;
  // Uses rc_paint_, which DoPaint sets, so this is meant to be called while painting.
  return CRenderEngine::DrawImageString(hdc, manager_, rc_item_, rc_paint_, image, modify);
}

// ---- position and size ----

const RECT& CControlUI::GetPos() const {
  return rc_item_;
}

void CControlUI::SetPos(RECT rc, bool need_invalidate) {
  // A reversed rect collapses to zero size; {10,10,5,20} becomes {10,10,10,20}.
  if (rc.right < rc.left)
    rc.right = rc.left;
  if (rc.bottom < rc.top)
    rc.bottom = rc.top;
  // Compared before rc_item_ is overwritten; the old paint rect is captured for the same reason,
  // so both the vacated and the new area repaint.
  const bool changed = !(rc == rc_item_);
  const bool was_update_needed = update_needed_;
  CDuiRect invalid(GetPaintPos());
  rc_item_ = rc;
  // Being placed counts as the layout the control was waiting for.
  update_needed_ = false;
  // Without a manager the position is only stored: no OnSize and no repaint.
  if (!manager_)
    return;
  // set_pos_ stops an OnSize listener that calls SetPos from firing OnSize again.
  if (changed && !set_pos_) {
    set_pos_ = true;
    OnSize(this);
    set_pos_ = false;
  }
  // A pending update repaints even when the rect did not change; the union of the old and new
  // rects is clipped by each ancestor, and nothing is invalidated once it clips away.
  if (need_invalidate && (changed || was_update_needed) && IsVisible()) {
    invalid.Join(GetPaintPos());
    for (CControlUI* p = parent_; p; p = p->parent_) {
      if (!invalid.Intersect(p->GetPos()))
        return;
    }
    manager_->Invalidate(invalid);
  }
}

RECT CControlUI::GetPaintPos() const {
  return rc_item_;
}

RECT CControlUI::GetRelativePos() const {
  // Without a parent the absolute rect is returned; otherwise it is shifted by the parent's
  // top-left, so item {110,220,160,240} in a parent at {100,200,...} gives {10,20,60,40}.
  if (!parent_)
    return rc_item_;
  const RECT& parent = parent_->GetPos();
  return RECT{rc_item_.left - parent.left, rc_item_.top - parent.top,
              rc_item_.right - parent.left, rc_item_.bottom - parent.top};
}

void CControlUI::Move(SIZE offset, bool need_invalidate) {
  // Goes through SetPos so clamping, OnSize and invalidation all apply to the move.
  CDuiRect rc(rc_item_);
  rc.Offset(offset.cx, offset.cy);
  SetPos(rc, need_invalidate);
}

int CControlUI::GetWidth() const {
  return rc_item_.right - rc_item_.left;
}

int CControlUI::GetHeight() const {
  return rc_item_.bottom - rc_item_.top;
}

int CControlUI::GetX() const {
  return rc_item_.left;
}

int CControlUI::GetY() const {
  return rc_item_.top;
}

RECT CControlUI::GetPadding() const {
  // Stored unscaled and scaled on each read, like the sizes below, so a DPI change needs no
  // stored-value update.
  return ScaleValue(rc_padding_);
}

void CControlUI::SetPadding(RECT padding) {
  rc_padding_ = padding;
  NeedParentUpdate();
}

SIZE CControlUI::GetFixedXY() const {
  return ScaleValue(xy_fixed_);
}

void CControlUI::SetFixedXY(SIZE xy) {
  xy_fixed_ = xy;
  // A fixed position only matters for floating controls, so only they ask for a relayout.
  if (float_)
    NeedParentUpdate();
}

int CControlUI::GetFixedWidth() const {
  return ScaleValue(cxy_fixed_.cx);
}

void CControlUI::SetFixedWidth(int cx) {
  // A negative size is ignored and the previous value stays; the other size setters do the same.
  if (cx < 0)
    return;
  cxy_fixed_.cx = cx;
  NeedParentUpdate();
}

int CControlUI::GetFixedHeight() const {
  return ScaleValue(cxy_fixed_.cy);
}

void CControlUI::SetFixedHeight(int cy) {
  if (cy < 0)
    return;
  cxy_fixed_.cy = cy;
  NeedParentUpdate();
}

int CControlUI::GetMinWidth() const {
  return ScaleValue(cxy_min_.cx);
}

void CControlUI::SetMinWidth(int cx) {
  if (cx < 0)
    return;
  cxy_min_.cx = cx;
  NeedParentUpdate();
}

int CControlUI::GetMaxWidth() const {
  return ScaleValue(cxy_max_.cx);
}

void CControlUI::SetMaxWidth(int cx) {
  if (cx < 0)
    return;
  cxy_max_.cx = cx;
  NeedParentUpdate();
}

int CControlUI::GetMinHeight() const {
  return ScaleValue(cxy_min_.cy);
}

void CControlUI::SetMinHeight(int cy) {
  if (cy < 0)
    return;
  cxy_min_.cy = cy;
  NeedParentUpdate();
}

int CControlUI::GetMaxHeight() const {
  return ScaleValue(cxy_max_.cy);
}

void CControlUI::SetMaxHeight(int cy) {
  if (cy < 0)
    return;
  cxy_max_.cy = cy;
  NeedParentUpdate();
}

void CControlUI::SetAutoWidth(bool value) {
  auto_width_ = value;
  NeedParentUpdate();
}

void CControlUI::SetAutoHeight(bool value) {
  auto_height_ = value;
  NeedParentUpdate();
}

// The base ignores the available space and reports its scaled fixed size.
SIZE CControlUI::EstimateSize(SIZE /*available*/) {
  return SIZE{GetFixedWidth(), GetFixedHeight()};
}

bool CControlUI::IsFloat() const {
  return float_;
}

void CControlUI::SetFloat(bool value) {
  // Only a real change asks the parent to relayout.
  if (float_ == value)
    return;
  float_ = value;
  NeedParentUpdate();
}

void CControlUI::SetFloatPercent(const TPercentInfo& percent) {
  float_percent_ = percent;
  NeedParentUpdate();
}

// ---- tooltip, cursor, shortcut, menu, user data ----

CDuiString CControlUI::GetToolTip() const {
  return tooltip_;
}

void CControlUI::SetToolTip(const CDuiString& text) {
  // Tooltip, cursor, shortcut, menu flag and user data are only stored: no repaint, no relayout.
  tooltip_ = text;
}

int CControlUI::GetToolTipWidth() const {
  return ScaleValue(tooltip_width_);
}

void CControlUI::SetToolTipWidth(int width) {
  tooltip_width_ = width;
}

void CControlUI::SetCursor(const CDuiString& name) {
  cursor_ = name;
}

wchar_t CControlUI::GetShortcut() const {
  return shortcut_;
}

void CControlUI::SetShortcut(wchar_t ch) {
  shortcut_ = ch;
}

bool CControlUI::IsContextMenuUsed() const {
  return menu_used_;
}

void CControlUI::SetContextMenuUsed(bool used) {
  menu_used_ = used;
}

const CDuiString& CControlUI::GetUserData() const {
  return user_data_;
}

void CControlUI::SetUserData(const CDuiString& text) {
  user_data_ = text;
}

uintptr_t CControlUI::GetTag() const {
  return tag_;
}

void CControlUI::SetTag(uintptr_t tag) {
  tag_ = tag;
}

void CControlUI::SetVirtualWnd(const CDuiString& name) {
  virtual_wnd_ = name;
}

// ---- state ----

bool CControlUI::IsVisible() const {
  // Shown only when both the control's own flag and the flag its container sets through
  // SetInternVisible are true.
  return visible_ && intern_visible_;
}

void CControlUI::SetVisible(bool visible) {
  if (visible_ == visible)
    return;
  const bool was_visible = IsVisible();
  visible_ = visible;
  // Focus leaves a control as it is hidden, so keystrokes do not go to something unseen.
  if (!visible && manager_ && manager_->GetFocus() == this)
    manager_->SetFocus(nullptr);
  // A relayout happens only when the combined visibility changes; toggling visible_ while the
  // container hides the control asks for none.
  if (IsVisible() != was_visible)
    NeedParentUpdate();
}

void CControlUI::SetInternVisible(bool visible) {
  // Unlike SetVisible this neither compares nor asks for a relayout.
  intern_visible_ = visible;
  if (!visible && manager_ && manager_->GetFocus() == this)
    manager_->SetFocus(nullptr);
}

bool CControlUI::IsEnabled() const {
  // Walks up to the root, so disabling a parent disables its whole subtree without touching the
  // children's flags.
  for (const CControlUI* c = this; c; c = c->parent_) {
    if (!c->enabled_)
      return false;
  }
  return true;
}

void CControlUI::SetEnabled(bool enabled) {
  if (enabled_ == enabled)
    return;
  enabled_ = enabled;
  // Disabling clears the transient mouse bits so a control does not come back hot or pressed when
  // enabled again.
  if (!enabled)
    button_state_ &= ~(UISTATE_HOT | UISTATE_PUSHED | UISTATE_CAPTURED);
  Invalidate();
}

bool CControlUI::IsMouseEnabled() const {
  return mouse_enabled_;
}

void CControlUI::SetMouseEnabled(bool enabled) {
  mouse_enabled_ = enabled;
}

bool CControlUI::IsKeyboardEnabled() const {
  return keyboard_enabled_;
}

void CControlUI::SetKeyboardEnabled(bool enabled) {
  keyboard_enabled_ = enabled;
}

bool CControlUI::IsFocused() const {
  // focused_ changes only through the SETFOCUS and KILLFOCUS events; SetFocus just asks the
  // manager.
  return focused_;
}

void CControlUI::SetFocus() {
  if (manager_)
    manager_->SetFocus(this);
}

UINT CControlUI::GetButtonState() const {
  // The disabled bit is added on read, never stored, so it also reflects disabled ancestors.
  return IsEnabled() ? button_state_ : (button_state_ | UISTATE_DISABLED);
}

// ---- lookup and update ----

CControlUI* CControlUI::FindControl(FINDCONTROLPROC proc, void* data, UINT flags) {
  // Each requested flag is a filter that can reject this control before `proc` is asked.
  if ((flags & UIFIND_VISIBLE) != 0 && !IsVisible())
    return nullptr;
  if ((flags & UIFIND_ENABLED) != 0 && !IsEnabled())
    return nullptr;
  // For a hit test `data` must point to a POINT; controls with mouse input off are never hit.
  if ((flags & UIFIND_HITTEST) != 0 &&
      (!mouse_enabled_ || !IsPtIn(rc_item_, *static_cast<const POINT*>(data))))
    return nullptr;
  if ((flags & UIFIND_UPDATETEST) != 0 && !update_needed_)
    return nullptr;
  // `proc` decides what is returned.
  return proc(this, data);
}

void CControlUI::Invalidate() {
  // Hidden or unattached controls request nothing.
  if (!manager_ || !IsVisible())
    return;
  CDuiRect rc(GetPaintPos());
  // The paint rect is clipped by each ancestor; if it vanishes, nothing outside the visible area
  // is invalidated.
  for (CControlUI* p = parent_; p; p = p->parent_) {
    if (!rc.Intersect(p->GetPos()))
      return;
  }
  manager_->Invalidate(rc);
}

void CControlUI::NeedUpdate() {
  // Hidden controls are not marked, so the UIFIND_UPDATETEST search skips them.
  if (!IsVisible())
    return;
  update_needed_ = true;
  Invalidate();
  if (manager_)
    manager_->NeedUpdate();
}

void CControlUI::NeedParentUpdate() {
  // Padding, size and float change the parent's layout, so the parent is marked and repainted; a
  // root control marks itself.
  if (parent_) {
    parent_->NeedUpdate();
    parent_->Invalidate();
  } else {
    NeedUpdate();
  }
  if (manager_)
    manager_->NeedUpdate();
}

DWORD CControlUI::GetAdjustColor(DWORD color) const {
  // Every paint colour passes through this hook; the base returns it unchanged.
  return color;
}

// ---- events ----

void CControlUI::Event(TEventUI& event) {
  // An OnEvent listener returning false keeps the event from DoEvent.
  if (OnEvent(&event))
    DoEvent(event);
}

void CControlUI::DoEvent(TEventUI& event) {
  // Controls that take the keyboard focus take presses; the others show the
  // pressed state when pressed themselves and let their parent act on it.
  const bool takes_press = (GetControlFlags() & UIFLAG_TABSTOP) != 0;
  switch (event.Type) {
    case UIEVENT_SETCURSOR:
      // An empty cursor name means the arrow.
      if (manager_)
        manager_->SetCursorShape(cursor_.empty() ? CDuiString(DUI_CURSOR_ARROW) : cursor_);
      return;
    case UIEVENT_SETFOCUS:
      focused_ = true;
      button_state_ |= UISTATE_FOCUSED;
      Invalidate();
      return;
    case UIEVENT_KILLFOCUS:
      focused_ = false;
      button_state_ &= ~UISTATE_FOCUSED;
      Invalidate();
      return;
    case UIEVENT_TIMER:
      // The timer is relayed as a notify with wParam and lParam unchanged and does not bubble.
      if (manager_)
        manager_->SendNotify(this, DUI_MSGTYPE_TIMER, event.wParam, event.lParam);
      return;
    case UIEVENT_CONTEXTMENU:
      // Disabled controls, and those without the menu flag, let the parent handle the context
      // menu.
      if (menu_used_ && IsEnabled()) {
        if (manager_)
          manager_->SendNotify(this, DUI_MSGTYPE_MENU, event.wParam, event.lParam);
        return;
      }
      break;
    // Enter and leave only toggle the hot bit and never bubble.
    case UIEVENT_MOUSEENTER:
      if (IsEnabled()) {
        button_state_ |= UISTATE_HOT;
        Invalidate();
      }
      return;
    case UIEVENT_MOUSELEAVE:
      if ((button_state_ & UISTATE_HOT) != 0) {
        button_state_ &= ~UISTATE_HOT;
        Invalidate();
      }
      return;
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_DBLCLICK:
      // A press passed up from a child changes only the control that takes
      // it: a whole window would repaint for a press on a label otherwise.
      if (IsEnabled() && (takes_press || event.pSender == this)) {
        button_state_ |= UISTATE_PUSHED | UISTATE_CAPTURED;
        Invalidate();
      }
      if (takes_press)
        return;
      break;
    case UIEVENT_MOUSEMOVE:
      // While captured, the pushed bit follows whether the pointer is inside, so dragging out
      // shows the control released; it repaints only on a change.
      if ((button_state_ & UISTATE_CAPTURED) != 0) {
        const UINT old_state = button_state_;
        if (IsPtIn(rc_item_, event.ptMouse))
          button_state_ |= UISTATE_PUSHED;
        else
          button_state_ &= ~UISTATE_PUSHED;
        if (old_state != button_state_)
          Invalidate();
        if (takes_press)
          return;
        break;
      }
      // Moves without capture stop here.
      return;
    case UIEVENT_BUTTONUP: {
      // Capture is read before being cleared; activation needs a press that started on this
      // control.
      const bool was_captured = (button_state_ & UISTATE_CAPTURED) != 0;
      if ((button_state_ & (UISTATE_PUSHED | UISTATE_CAPTURED)) != 0) {
        button_state_ &= ~(UISTATE_PUSHED | UISTATE_CAPTURED);
        Invalidate();
      }
      if (takes_press) {
        // Activates only when the release is inside the control and it is still enabled.
        if (was_captured && IsPtIn(rc_item_, event.ptMouse) && IsEnabled())
          Activate();
        return;
      }
      break;
    }
    case UIEVENT_KEYDOWN:
      // Space always activates; Return activates only when the control does not claim it with
      // UIFLAG_WANTRETURN.
      if (takes_press && IsEnabled() &&
          (event.chKey == static_cast<wchar_t>(VK_SPACE) ||
           (event.chKey == static_cast<wchar_t>(VK_RETURN) &&
            (GetControlFlags() & UIFLAG_WANTRETURN) == 0))) {
        Activate();
        return;
      }
      break;
    default:
      break;
  }
  // What a modal subtree does not use goes no further than its top.
  if (parent_ && !(manager_ && manager_->GetModal() == this))
    parent_->DoEvent(event);
}

// ---- attributes ----

void CControlUI::SetAttribute(const CDuiString& name, const CDuiString& value) {
  if (name == L"pos") {
    // "l,t,r,b" sets the fixed origin and size at once, with sizes clamped at zero; "10,20,110,50"
    // gives origin 10,20 and size 100x30.
    const RECT rc = ui::ParseRect(value);
    xy_fixed_ = SIZE{rc.left, rc.top};
    cxy_fixed_ = SIZE{std::max(0, rc.right - rc.left), std::max(0, rc.bottom - rc.top)};
    NeedParentUpdate();
  } else if (name == L"padding") {
    SetPadding(ui::ParseRect(value));
  } else if (name == L"bkcolor" || name == L"bkcolor1") {
    SetBkColor(CRenderEngine::ParseColor(value));
  } else if (name == L"bkcolor2") {
    SetBkColor2(CRenderEngine::ParseColor(value));
  } else if (name == L"bkcolor3") {
    SetBkColor3(CRenderEngine::ParseColor(value));
  } else if (name == L"gradient") {
    SetGradient(value);
  } else if (name == L"forecolor") {
    SetForeColor(CRenderEngine::ParseColor(value));
  } else if (name == L"bordercolor") {
    SetBorderColor(CRenderEngine::ParseColor(value));
  } else if (name == L"focusbordercolor") {
    SetFocusBorderColor(CRenderEngine::ParseColor(value));
  } else if (name == L"bordersize") {
    // A comma means four per-side widths; otherwise one width for all sides.
    if (value.find(L',') != CDuiString::npos)
      SetBorderSize(ui::ParseRect(value));
    else
      SetBorderSize(ui::ParseInt(value));
  } else if (name == L"borderround") {
    SetBorderRound(ui::ParseSize(value));
  } else if (name == L"borderstyle") {
    SetBorderStyle(ui::ParseInt(value));
  } else if (name == L"bkimage") {
    SetBkImage(value);
  } else if (name == L"foreimage") {
    SetForeImage(value);
  } else if (name == L"width") {
    // "auto" is matched without regard to case; anything else is read as a number.
    if (ui::EqualsNoCase(value, L"auto"))
      SetAutoWidth(true);
    else
      SetFixedWidth(ui::ParseInt(value));
  } else if (name == L"height") {
    if (ui::EqualsNoCase(value, L"auto"))
      SetAutoHeight(true);
    else
      SetFixedHeight(ui::ParseInt(value));
  } else if (name == L"minwidth") {
    SetMinWidth(ui::ParseInt(value));
  } else if (name == L"minheight") {
    SetMinHeight(ui::ParseInt(value));
  } else if (name == L"maxwidth") {
    SetMaxWidth(ui::ParseInt(value));
  } else if (name == L"maxheight") {
    SetMaxHeight(ui::ParseInt(value));
  } else if (name == L"name") {
    SetName(value);
  } else if (name == L"text") {
    SetText(value);
  } else if (name == L"tooltip") {
    SetToolTip(value);
  } else if (name == L"tooltipwidth") {
    SetToolTipWidth(ui::ParseInt(value));
  } else if (name == L"userdata") {
    SetUserData(value);
  } else if (name == L"tag") {
    // Read as base 10; text with no digits gives tag 0.
    SetTag(static_cast<uintptr_t>(std::wcstoull(value.c_str(), nullptr, 10)));
  } else if (name == L"enabled") {
    SetEnabled(ui::ParseBool(value));
  } else if (name == L"mouse") {
    SetMouseEnabled(ui::ParseBool(value));
  } else if (name == L"keyboard") {
    SetKeyboardEnabled(ui::ParseBool(value));
  } else if (name == L"visible") {
    SetVisible(ui::ParseBool(value));
  } else if (name == L"float") {
    if (value.find(L',') != CDuiString::npos) {
      // "0.5,0.5,0.5,0.5": floating, moved by these shares of the parent.
      double p[4] = {0, 0, 0, 0};
      const wchar_t* cursor = value.c_str();
      // Reads up to four numbers and stops at the first that does not parse, leaving the rest 0;
      // "0.5,0.25" gives {0.5,0.25,0,0}.
      for (double& v : p) {
        wchar_t* end = nullptr;
        v = std::wcstod(cursor, &end);
        if (end == cursor)
          break;
        cursor = *end == L',' ? end + 1 : end;
      }
      // The shares are stored before SetFloat; when the control already floats, SetFloat returns
      // early and the relayout comes from SetFloatPercent.
      SetFloatPercent(TPercentInfo{p[0], p[1], p[2], p[3]});
      SetFloat(true);
    } else {
      SetFloat(ui::ParseBool(value));
    }
  } else if (name == L"shortcut") {
    // Only the first character counts; an empty value clears the shortcut.
    SetShortcut(value.empty() ? 0 : value[0]);
  } else if (name == L"menu") {
    SetContextMenuUsed(ui::ParseBool(value));
  } else if (name == L"cursor") {
    SetCursor(value);
  } else if (name == L"virtualwnd") {
    SetVirtualWnd(value);
  } else if (name == L"style") {
    // The style is looked up on the manager, so without one every style is reported missing; other
    // unknown attribute names are silently ignored.
    const CDuiString list = manager_ ? manager_->GetStyle(value) : CDuiString();
    if (list.empty()) {
      LOG(WARNING) << "no style named \"" << cr_base::SysWideToUTF8(value) << "\" for control \""
                   << cr_base::SysWideToUTF8(name_) << "\"";
    } else {
      // A style is just another attribute list, applied through SetAttribute as if written inline.
      ApplyAttributeList(list);
    }
  }
}

// Parses blank-separated name="value" or name='value' pairs; `width="20" text='a "b"'` sets width
// to 20 and text to a "b". It stops at the first malformed pair, keeping those already applied.
void CControlUI::ApplyAttributeList(const CDuiString& list) {
  size_t i = 0;
  const size_t n = list.size();
  auto skip_blanks = [&] {
    while (i < n && (list[i] == L' ' || list[i] == L'\t' || list[i] == L'\r' || list[i] == L'\n'))
      ++i;
  };
  while (true) {
    skip_blanks();
    if (i >= n)
      return;
    const size_t name_start = i;
    // A name ends at '=', a space or a tab; blanks may surround the '='.
    while (i < n && list[i] != L'=' && list[i] != L' ' && list[i] != L'\t')
      ++i;
    const CDuiString name = list.substr(name_start, i - name_start);
    skip_blanks();
    if (i >= n || list[i] != L'=' || name.empty()) {
      LOG(WARNING) << "attribute list \"" << cr_base::SysWideToUTF8(list)
                   << "\": expected name=\"value\" at character " << name_start;
      return;
    }
    ++i;
    skip_blanks();
    if (i >= n || (list[i] != L'"' && list[i] != L'\'')) {
      LOG(WARNING) << "attribute list \"" << cr_base::SysWideToUTF8(list)
                   << "\": value of " << cr_base::SysWideToUTF8(name) << " is not quoted";
      return;
    }
    const wchar_t quote = list[i++];
    const size_t value_start = i;
    // No escapes: the value runs to the next matching quote, so it may hold the other kind of
    // quote.
    while (i < n && list[i] != quote)
      ++i;
    if (i >= n) {
      LOG(WARNING) << "attribute list \"" << cr_base::SysWideToUTF8(list)
                   << "\": value of " << cr_base::SysWideToUTF8(name) << " is not closed";
      return;
    }
    SetAttribute(name, list.substr(value_start, i - value_start));
    ++i;
  }
}

// ---- painting ----

bool CControlUI::Paint(HDC hdc, const RECT& paint, CControlUI* stop_control) {
  // False tells the caller to stop painting at this control.
  if (stop_control == this)
    return false;
  CDuiRect rc(paint);
  // True means nothing of this control was dirty and painting goes on.
  if (!rc.Intersect(GetPaintPos()))
    return true;
  cairo_save(hdc);
  cairo_rectangle(hdc, rc.left, rc.top, rc.GetWidth(), rc.GetHeight());
  // Clipping to the dirty part keeps subclasses from drawing outside it; the rounded clip then
  // trims the corners.
  cairo_clip(hdc);
  const SIZE round = GetBorderRound();
  if (round.cx > 0 || round.cy > 0) {
    // The border round is taken as corner diameters, so 8x8 gives radii 4.
    RoundRectPath(hdc, rc_item_, round.cx / 2.0, round.cy / 2.0);
    cairo_clip(hdc);
  }
  const bool result = DoPaint(hdc, rc, stop_control);
  // Restoring drops both clips before siblings paint.
  cairo_restore(hdc);
  return result;
}

bool CControlUI::DoPaint(HDC hdc, const RECT& paint, CControlUI* /*stop_control*/) {
  CDuiRect rc(paint);
  if (!rc.Intersect(rc_item_))
    return true;
  // rc_paint_ must be set before the layers, since the colour and image drawing read it.
  rc_paint_ = rc;
  // Each later layer draws over the earlier ones: background, images, text and finally the border.
  PaintBkColor(hdc);
  PaintBkImage(hdc);
  PaintStatusImage(hdc);
  PaintForeColor(hdc);
  PaintForeImage(hdc);
  PaintText(hdc);
  PaintBorder(hdc);
  return true;
}

void CControlUI::PaintBkColor(HDC hdc) {
  // A zero first colour means no background, even with a second colour set; a nonzero second
  // colour selects the gradient.
  if (bk_color_ == 0)
    return;
  if (bk_color2_ != 0) {
    FillGradient(hdc, rc_item_, rc_paint_, GetAdjustColor(bk_color_), GetAdjustColor(bk_color2_),
                 GetAdjustColor(bk_color3_), gradient_);
  } else {
    CRenderEngine::DrawColor(hdc, rc_paint_, GetAdjustColor(bk_color_));
  }
}

void CControlUI::PaintBkImage(HDC hdc) {
  DrawImage(hdc, bk_image_);
}

// Hooks for subclasses with state images or text; the base draws nothing.
void CControlUI::PaintStatusImage(HDC /*hdc*/) {}

void CControlUI::PaintForeColor(HDC hdc) {
  if (fore_color_ != 0)
    CRenderEngine::DrawColor(hdc, rc_paint_, GetAdjustColor(fore_color_));
}

void CControlUI::PaintForeImage(HDC hdc) {
  DrawImage(hdc, fore_image_);
}

void CControlUI::PaintText(HDC /*hdc*/) {}

void CControlUI::PaintBorder(HDC hdc) {
  // The focus colour is used only when focused and set; otherwise the plain border colour.
  const DWORD color = (IsFocused() && focus_border_color_ != 0) ? focus_border_color_ : border_color_;
  if (color == 0)
    return;
  const RECT size = GetBorderRectSize();
  const SIZE round = GetBorderRound();
  const bool uniform = size.left == size.top && size.left == size.right && size.left == size.bottom;
  // Equal sides draw one rect, rounded when a round is set; with unequal sides the round is not
  // used.
  if (uniform) {
    if (size.left <= 0)
      return;
    if (round.cx > 0 || round.cy > 0) {
      CRenderEngine::DrawRoundRect(hdc, rc_item_, round.cx, round.cy, size.left,
                                   GetAdjustColor(color), border_style_);
    } else {
      CRenderEngine::DrawRect(hdc, rc_item_, size.left, GetAdjustColor(color), border_style_);
    }
    return;
  }
  // Sides of different widths: a strip per side.
  const RECT& r = rc_item_;
  const DWORD c = GetAdjustColor(color);
  // Strips overlap where they meet; size {2,0,2,1} gives full-height 2px strips left and right and
  // a 1px strip along the bottom.
  if (size.left > 0)
    CRenderEngine::DrawColor(hdc, RECT{r.left, r.top, r.left + size.left, r.bottom}, c);
  if (size.top > 0)
    CRenderEngine::DrawColor(hdc, RECT{r.left, r.top, r.right, r.top + size.top}, c);
  if (size.right > 0)
    CRenderEngine::DrawColor(hdc, RECT{r.right - size.right, r.top, r.right, r.bottom}, c);
  if (size.bottom > 0)
    CRenderEngine::DrawColor(hdc, RECT{r.left, r.bottom - size.bottom, r.right, r.bottom}, c);
}

// ---- scaling ----

void CControlUI::ResetInputState(CControlUI* control) {
  // Clears only the mouse-driven bits; the focused bit stays.
  control->button_state_ &= ~(UISTATE_HOT | UISTATE_PUSHED | UISTATE_CAPTURED);
}

int CControlUI::ScaleValue(int value) const {
  // Without a manager or DPI object values are returned unscaled.
  return manager_ && manager_->GetDPIObj() ? manager_->GetDPIObj()->Scale(value) : value;
}

RECT CControlUI::ScaleValue(const RECT& rc) const {
  return manager_ && manager_->GetDPIObj() ? manager_->GetDPIObj()->Scale(rc) : rc;
}

SIZE CControlUI::ScaleValue(SIZE size) const {
  return manager_ && manager_->GetDPIObj() ? manager_->GetDPIObj()->Scale(size) : size;
}
