#ifndef PLATFORM_UI_CONTROL_UI_H_
#define PLATFORM_UI_CONTROL_UI_H_

#include <string>

#include "platform/ui/delegate.h"
#include "platform/ui/ui_defines.h"
#include "platform/ui/ui_types.h"

class CPaintManagerUI;

// Where a floating control sits when its parent changes size: each value is
// the share (0..1) of the parent's change that moves that edge.
struct TPercentInfo {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

// The base of every control: position and size, colours, images, border,
// text, state, events, attributes and the paint layers.
//
// Sizes given in layouts (fixed, min and max sizes, padding, border size and
// round, float position) are stored at 100 % and scaled with the paint
// manager's CDPI when read through their getters. GetPos and everything else
// in client pixels is already scaled.
//
// Input: CControlUI::DoEvent keeps the state bits for every control (hot on
// enter/leave, pushed and captured while the left button is down, focused)
// and calls Activate() when the left button is released inside the control
// after a press on it. A clickable control overrides Activate() to send its
// notification ("click" for buttons) and leaves the state keeping here.
class CControlUI {
 public:
  CControlUI();
  // Fires OnDestroy (param = this) first, then makes the paint manager forget
  // the control (focus, hover, capture, timers, option groups, pending
  // notifications).
  virtual ~CControlUI();
  CControlUI(const CControlUI&) = delete;
  CControlUI& operator=(const CControlUI&) = delete;

  // --- identity ---
  virtual CDuiString GetName() const;
  virtual void SetName(const CDuiString& name);
  virtual const wchar_t* GetClass() const;  // L"ControlUI"
  // this for L"Control", else null. Subclasses answer their own names first.
  virtual void* GetInterface(const CDuiString& name);
  virtual UINT GetControlFlags() const;  // UIFLAG_*; 0 here
  // True when the control can act (visible and enabled); clickable controls
  // send their notification here.
  virtual bool Activate();

  CPaintManagerUI* GetManager() const { return manager_; }
  // Sets the paint manager and the parent; with `init` the control runs
  // Init() (DoInit, OnInit) once the manager is known.
  virtual void SetManager(CPaintManagerUI* manager, CControlUI* parent, bool init = true);
  virtual CControlUI* GetParent() const;

  // --- text ---
  virtual CDuiString GetText() const;
  virtual void SetText(const CDuiString& text);

  // --- background, fore, border ---
  DWORD GetBkColor() const { return bk_color_; }
  void SetBkColor(DWORD color);
  DWORD GetBkColor2() const { return bk_color2_; }
  void SetBkColor2(DWORD color);
  DWORD GetBkColor3() const { return bk_color3_; }
  void SetBkColor3(DWORD color);
  // Direction of the background gradient: "hor", "ver" or "<n>deg"; empty =
  // vertical for the host's own drawing.
  const CDuiString& GetGradient() const { return gradient_; }
  void SetGradient(const CDuiString& gradient);
  const CDuiString& GetBkImage() const { return bk_image_; }
  virtual void SetBkImage(const CDuiString& image);
  DWORD GetForeColor() const { return fore_color_; }
  void SetForeColor(DWORD color);
  const CDuiString& GetForeImage() const { return fore_image_; }
  void SetForeImage(const CDuiString& image);
  DWORD GetBorderColor() const { return border_color_; }
  void SetBorderColor(DWORD color);
  DWORD GetFocusBorderColor() const { return focus_border_color_; }
  void SetFocusBorderColor(DWORD color);
  // Scaled; the left width when the four sides differ.
  int GetBorderSize() const;
  void SetBorderSize(int size);        // all four sides, at 100 %
  void SetBorderSize(const RECT& rc);  // per side, at 100 %
  RECT GetBorderRectSize() const;      // per side, scaled
  SIZE GetBorderRound() const;         // scaled
  void SetBorderRound(SIZE round);     // at 100 %
  int GetBorderStyle() const { return border_style_; }  // 0 solid, 1 dash, 2 dot
  void SetBorderStyle(int style);
  // Draws an image text (see TDrawInfo) into the control's rectangle,
  // clipped to the current paint rectangle.
  bool DrawImage(HDC hdc, const CDuiString& image, const CDuiString& modify = L"");

  // --- position and size ---
  virtual const RECT& GetPos() const;
  // Places the control (client pixels); invalidates the old and new areas.
  virtual void SetPos(RECT rc, bool need_invalidate = true);
  // The area the control's painting may cover; the position here.
  virtual RECT GetPaintPos() const;
  // The position relative to the parent's top-left corner.
  virtual RECT GetRelativePos() const;
  virtual void Move(SIZE offset, bool need_invalidate = true);
  virtual int GetWidth() const;
  virtual int GetHeight() const;
  virtual int GetX() const;
  virtual int GetY() const;
  virtual RECT GetPadding() const;  // scaled
  virtual void SetPadding(RECT padding);  // at 100 %
  // The fixed top-left of a floating control, relative to the parent; scaled.
  virtual SIZE GetFixedXY() const;
  virtual void SetFixedXY(SIZE xy);  // at 100 %
  virtual int GetFixedWidth() const;   // scaled; 0 = no fixed width
  virtual void SetFixedWidth(int cx);  // at 100 %
  virtual int GetFixedHeight() const;
  virtual void SetFixedHeight(int cy);
  virtual int GetMinWidth() const;
  virtual void SetMinWidth(int cx);
  virtual int GetMaxWidth() const;
  virtual void SetMaxWidth(int cx);
  virtual int GetMinHeight() const;
  virtual void SetMinHeight(int cy);
  virtual int GetMaxHeight() const;
  virtual void SetMaxHeight(int cy);
  // "width"/"height" "auto": the size comes from EstimateSize (labels measure
  // their text, containers their children).
  bool IsAutoWidth() const { return auto_width_; }
  void SetAutoWidth(bool value);
  bool IsAutoHeight() const { return auto_height_; }
  void SetAutoHeight(bool value);
  // What the control wants within `available` (scaled): the fixed size, 0
  // for an axis that takes a share of what is left.
  virtual SIZE EstimateSize(SIZE available);

  // --- floating ---
  virtual bool IsFloat() const;
  virtual void SetFloat(bool value = true);
  const TPercentInfo& GetFloatPercent() const { return float_percent_; }
  void SetFloatPercent(const TPercentInfo& percent);

  // --- tooltip, cursor, shortcut, menu, user data ---
  virtual CDuiString GetToolTip() const;
  virtual void SetToolTip(const CDuiString& text);
  virtual int GetToolTipWidth() const;  // scaled
  virtual void SetToolTipWidth(int width);
  // A cursor name ("hand", "ibeam" ...), empty for the arrow.
  const CDuiString& GetCursor() const { return cursor_; }
  void SetCursor(const CDuiString& name);
  virtual wchar_t GetShortcut() const;
  virtual void SetShortcut(wchar_t ch);
  virtual bool IsContextMenuUsed() const;
  virtual void SetContextMenuUsed(bool used);
  virtual const CDuiString& GetUserData() const;
  virtual void SetUserData(const CDuiString& text);
  virtual uintptr_t GetTag() const;
  virtual void SetTag(uintptr_t tag);
  const CDuiString& GetVirtualWnd() const { return virtual_wnd_; }
  void SetVirtualWnd(const CDuiString& name);

  // --- state ---
  // Visible: own flag and not hidden by a parent (SetInternVisible).
  virtual bool IsVisible() const;
  virtual void SetVisible(bool visible = true);
  // Called by containers when they are shown or hidden.
  virtual void SetInternVisible(bool visible = true);
  // Enabled: own flag and every parent enabled. A disabled container makes
  // everything inside it disabled without changing their own flags.
  virtual bool IsEnabled() const;
  virtual void SetEnabled(bool enabled = true);
  virtual bool IsMouseEnabled() const;
  virtual void SetMouseEnabled(bool enabled = true);
  virtual bool IsKeyboardEnabled() const;
  virtual void SetKeyboardEnabled(bool enabled = true);
  virtual bool IsFocused() const;
  virtual void SetFocus();
  // The UISTATE_* bits: the kept bits plus UISTATE_DISABLED whenever the
  // control is not enabled (its own flag or a parent's).
  UINT GetButtonState() const;

  // --- lookup ---
  virtual CControlUI* FindControl(FINDCONTROLPROC proc, void* data, UINT flags);

  // --- update ---
  // Repaints the control's paint area at the next paint.
  void Invalidate();
  bool IsUpdateNeeded() const { return update_needed_; }
  // Lays the control out again (and repaints it) at the next paint.
  void NeedUpdate();
  void NeedParentUpdate();
  // The colour adjusted by the manager's hue/saturation/lightness setting;
  // the colour itself here.
  DWORD GetAdjustColor(DWORD color) const;

  // --- life cycle ---
  virtual void Init();
  virtual void DoInit();

  // --- events ---
  // Fires OnEvent (param = &event); when every subscriber answers true the
  // event goes to DoEvent.
  virtual void Event(TEventUI& event);
  virtual void DoEvent(TEventUI& event);

  // --- attributes ---
  virtual void SetAttribute(const CDuiString& name, const CDuiString& value);
  // name="value" pairs separated by blanks; values quoted with " or '.
  // A malformed list stops at the fault with a log line.
  void ApplyAttributeList(const CDuiString& list);

  // --- painting ---
  // Intersects `paint` with the paint area, clips to it and calls DoPaint;
  // returns false only when the traversal must stop (the stop control).
  virtual bool Paint(HDC hdc, const RECT& paint, CControlUI* stop_control = nullptr);
  // The layers in order: PaintBkColor, PaintBkImage, PaintStatusImage,
  // PaintForeColor, PaintForeImage, PaintText, PaintBorder. Containers then
  // paint their children.
  virtual bool DoPaint(HDC hdc, const RECT& paint, CControlUI* stop_control);
  virtual void PaintBkColor(HDC hdc);
  virtual void PaintBkImage(HDC hdc);
  virtual void PaintStatusImage(HDC hdc);
  virtual void PaintForeColor(HDC hdc);
  virtual void PaintForeImage(HDC hdc);
  virtual void PaintText(HDC hdc);
  virtual void PaintBorder(HDC hdc);

  // --- event sources ---
  CEventSource OnInit;     // param: this
  CEventSource OnDestroy;  // param: this
  CEventSource OnSize;     // param: this
  CEventSource OnEvent;    // param: TEventUI*
  CEventSource OnNotify;   // param: TNotifyUI*

 protected:
  // Scaling helpers: value at 100 % -> client pixels with the manager's DPI;
  // unchanged without a manager.
  int ScaleValue(int value) const;
  RECT ScaleValue(const RECT& rc) const;
  SIZE ScaleValue(SIZE size) const;
  // Clears the hot, pushed and captured bits of `control` (a container that
  // becomes disabled does this for everything inside).
  static void ResetInputState(CControlUI* control);

  // Position of the control in client pixels.
  RECT rc_item_;
  // The current paint rectangle: what Paint is drawing now (written by Paint,
  // read by the paint layers).
  RECT rc_paint_;

  CPaintManagerUI* manager_ = nullptr;
  CControlUI* parent_ = nullptr;
  CDuiString name_;
  CDuiString text_;
  CDuiString tooltip_;
  CDuiString user_data_;
  CDuiString virtual_wnd_;
  CDuiString cursor_;
  uintptr_t tag_ = 0;
  wchar_t shortcut_ = 0;
  bool update_needed_ = true;
  bool menu_used_ = false;
  bool visible_ = true;
  bool intern_visible_ = true;
  bool enabled_ = true;
  bool mouse_enabled_ = true;
  bool keyboard_enabled_ = true;
  bool focused_ = false;
  bool float_ = false;
  bool auto_width_ = false;
  bool auto_height_ = false;
  bool set_pos_ = false;  // inside SetPos (guards re-entry)
  bool inited_ = false;   // Init ran
  // UISTATE_* bits kept by the control itself; read them with GetButtonState.
  UINT button_state_ = 0;

  // At 100 %.
  RECT rc_padding_;
  SIZE xy_fixed_;        // float position (left, top) relative to the parent
  SIZE cxy_fixed_;       // fixed width/height, 0 = none
  SIZE cxy_min_;         // 0 = none
  SIZE cxy_max_ = {9999, 9999};
  TPercentInfo float_percent_;
  int tooltip_width_ = 300;

  DWORD bk_color_ = 0;
  DWORD bk_color2_ = 0;
  DWORD bk_color3_ = 0;
  DWORD fore_color_ = 0;
  DWORD border_color_ = 0;
  DWORD focus_border_color_ = 0;
  CDuiString gradient_;
  CDuiString bk_image_;
  CDuiString fore_image_;
  // At 100 %.
  RECT rc_border_size_;
  SIZE cxy_border_round_;
  int border_style_ = 0;
};

#endif  // PLATFORM_UI_CONTROL_UI_H_
