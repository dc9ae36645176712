#ifndef PLATFORM_UI_CONTAINER_UI_H_
#define PLATFORM_UI_CONTAINER_UI_H_

#include <vector>

#include "platform/ui/control_ui.h"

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

  // --- scrolling (the bars come later; the attributes are kept) ---
  bool IsVScrollBarEnabled() const { return vscroll_enabled_; }
  bool IsHScrollBarEnabled() const { return hscroll_enabled_; }
  virtual void EnableScrollBar(bool vertical = true, bool horizontal = false);
  virtual SIZE GetScrollPos() const;
  virtual SIZE GetScrollRange() const;
  virtual void SetScrollPos(SIZE pos);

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
  // What the children need (for auto sizes): the largest child here.
  virtual SIZE EstimateChildrenSize(SIZE available);
  // A column (`vertical`) or a row of the children over the inner area:
  // fixed sizes first, the rest shared evenly among the children without
  // one within their min and max, child padding between them; along the
  // other axis a child fills the area unless it has a size, and is placed
  // by the child alignment.
  void LayoutLinear(bool vertical, bool need_invalidate);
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
  bool vscroll_enabled_ = false;
  bool hscroll_enabled_ = false;
  CDuiString vscrollbar_style_;
  CDuiString hscrollbar_style_;
  SIZE scroll_pos_;
};

#endif  // PLATFORM_UI_CONTAINER_UI_H_
