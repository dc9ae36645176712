#ifndef PLATFORM_UI_CONTAINER_UI_H_
#define PLATFORM_UI_CONTAINER_UI_H_

#include <memory>
#include <vector>

#include "platform/ui/control_ui.h"
#include "platform/ui/scroll_bar_ui.h"

// A control that holds others. The base container lays every child over its
// whole inner area (the position minus the inset); the layouts arrange them
// in a column, a row or as pages. Floating children sit at their "pos"
// relative to the container whatever the layout.
class CContainerUI : public CControlUI {
 public:
  CContainerUI();
  // Destroys the children when auto-destroy is on (the default).
  ~CContainerUI() override;

  const wchar_t* GetClass() const override;  // L"ContainerUI"
  void* GetInterface(const CDuiString& name) override;  // L"Container"

  // --- children ---
  CControlUI* GetItemAt(int index) const;  // null out of range
  int GetItemIndex(CControlUI* control) const;  // -1 when not a child
  bool SetItemIndex(CControlUI* control, int new_index);
  int GetCount() const;
  // The container takes the control (destroyed with it under auto-destroy).
  virtual bool Add(CControlUI* control);
  virtual bool AddAt(CControlUI* control, int index);
  // Takes the control out; destroys it unless `do_not_destroy` or
  // auto-destroy is off. With delayed destroy (the default) the destruction
  // waits until the event being handled is over, so a control may remove
  // itself from its own handler.
  virtual bool Remove(CControlUI* control, bool do_not_destroy = false);
  virtual bool RemoveAt(int index, bool do_not_destroy = false);
  virtual void RemoveAll();
  bool IsAutoDestroy() const { return auto_destroy_; }
  void SetAutoDestroy(bool value) { auto_destroy_ = value; }
  bool IsDelayedDestroy() const { return delayed_destroy_; }
  void SetDelayedDestroy(bool value) { delayed_destroy_ = value; }

  // --- inner layout ---
  virtual RECT GetInset() const;  // scaled
  virtual void SetInset(RECT inset);  // at 100 %
  virtual int GetChildPadding() const;  // scaled
  virtual void SetChildPadding(int padding);  // at 100 %
  virtual UINT GetChildAlign() const;  // DT_LEFT, DT_CENTER or DT_RIGHT
  virtual void SetChildAlign(UINT align);
  virtual UINT GetChildVAlign() const;  // DT_TOP, DT_VCENTER or DT_BOTTOM
  virtual void SetChildVAlign(UINT align);
  virtual bool IsMouseChildEnabled() const;
  virtual void SetMouseChildEnabled(bool enabled = true);

  // --- scrolling ---
  // "vscrollbar" / "hscrollbar" "true": the content may be taller (wider)
  // than the container and scrolls along that axis with a CScrollBarUI at
  // the right (bottom) edge, shown while there is something to scroll; the
  // content is laid out beside it. "vscrollbarstyle" / "hscrollbarstyle":
  // attribute lists for the bar, applied after the manager's default lists
  // for "VScrollBar" / "HScrollBar". The wheel scrolls by the bar's line
  // size per notch (30 units at 100 % unless "linesize" says otherwise);
  // PageUp/PageDown/Home/End scroll when a key reaches the container
  // unhandled (from the focused control inside).
  bool IsVScrollBarEnabled() const { return vscroll_bar_ != nullptr; }
  bool IsHScrollBarEnabled() const { return hscroll_bar_ != nullptr; }
  CScrollBarUI* GetVerticalScrollBar() const { return vscroll_bar_.get(); }
  CScrollBarUI* GetHorizontalScrollBar() const { return hscroll_bar_.get(); }
  virtual void EnableScrollBar(bool vertical = true, bool horizontal = false);
  // Client pixels: how far the content is scrolled, and how far it can be.
  virtual SIZE GetScrollPos() const;
  virtual SIZE GetScrollRange() const;
  // Clamped to the range; the children move at once.
  virtual void SetScrollPos(SIZE pos);
  // Scrolls the least that brings `control` (anywhere inside this
  // container) into view; the paint manager calls it for each scrolling
  // container around a control that gets the focus.
  virtual void EnsureVisible(CControlUI* control);

  // --- control overrides ---
  void SetVisible(bool visible = true) override;
  void SetInternVisible(bool visible = true) override;
  void SetEnabled(bool enabled = true) override;
  void SetMouseEnabled(bool enabled = true) override;
  void SetManager(CPaintManagerUI* manager, CControlUI* parent, bool init = true) override;
  void SetPos(RECT rc, bool need_invalidate = true) override;
  void Move(SIZE offset, bool need_invalidate = true) override;
  // With an auto size: the children's extent plus the inset.
  SIZE EstimateSize(SIZE available) override;
  CControlUI* FindControl(FINDCONTROLPROC proc, void* data, UINT flags) override;
  void DoEvent(TEventUI& event) override;
  void SetAttribute(const CDuiString& name, const CDuiString& value) override;
  // The control's own layers, then every visible child that meets the paint
  // rectangle, clipped to the inner area (floating children to the
  // container's whole area).
  bool DoPaint(HDC hdc, const RECT& paint, CControlUI* stop_control) override;

  // Finds a direct or nested child by name (case-insensitive); null if none.
  CControlUI* FindSubControl(const CDuiString& name);

 protected:
  // Places a floating child from its fixed position and size relative to
  // this container (and its float percentages when the container resized).
  virtual void SetFloatPos(int index);
  // The inner area: the position minus the inset.
  RECT GetInnerRect() const;
  // Where the (non-floating) children show: the inner area minus the room
  // of the visible scroll bars. Children are clipped to it when scrolling.
  RECT GetViewRect() const;
  // Places the children in `view`, moved back by the scroll position, and
  // returns the extent of the content (what scrolling must reach). Here:
  // every child over the whole view.
  virtual SIZE LayoutChildren(const RECT& view, bool need_invalidate);
  // What the children need (for auto sizes): the largest child here.
  virtual SIZE EstimateChildrenSize(SIZE available);
  // A column (`vertical`) or a row of the children over `view`: fixed sizes
  // first, the rest shared evenly among the children without one within
  // their min and max, child padding between them; along the other axis a
  // child fills the area unless it has a size, and is placed by the child
  // alignment. Returns the content extent: the sizes summed along the axis,
  // the largest fixed size across it.
  SIZE LayoutLinear(bool vertical, const RECT& view, bool need_invalidate);
  // What such a column or row needs: sizes and paddings summed along the
  // axis, the largest across it.
  SIZE EstimateLinear(SIZE available, bool vertical);

  // The children in order. Owned when auto-destroy is on (the usual case);
  // the flag can change at run time, so the ownership is kept by hand.
  std::vector<CControlUI*> items_;
  RECT rc_inset_;        // at 100 %
  int child_padding_ = 0;  // at 100 %
  UINT child_align_ = DT_LEFT;
  UINT child_valign_ = DT_TOP;
  bool auto_destroy_ = true;
  bool delayed_destroy_ = true;
  bool mouse_child_enabled_ = true;
  CDuiString vscrollbar_style_;
  CDuiString hscrollbar_style_;
  SIZE scroll_pos_;

 private:
  // Lays the children out in the view, and again when the scroll bars'
  // need changed the view; then places the bars.
  void LayoutContent(bool need_invalidate);
  // Gives the bars the range and page for `content` in `view` and clamps the
  // scroll position; true when a bar appeared or went, or the position
  // changed (the children must be placed again).
  bool UpdateScrollBars(const RECT& view, SIZE content);
  std::unique_ptr<CScrollBarUI> MakeScrollBar(bool horizontal);
  // Scrolls for a wheel event or a paging key; false when this container
  // does not scroll that way (the event goes on to the parent).
  bool ScrollByWheel(const TEventUI& event);
  bool ScrollByKey(wchar_t key);

  std::unique_ptr<CScrollBarUI> vscroll_bar_;
  std::unique_ptr<CScrollBarUI> hscroll_bar_;
};

#endif  // PLATFORM_UI_CONTAINER_UI_H_
