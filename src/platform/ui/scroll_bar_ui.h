#ifndef PLATFORM_UI_SCROLL_BAR_UI_H_
#define PLATFORM_UI_SCROLL_BAR_UI_H_

#include "platform/ui/control_ui.h"

class CContainerUI;

// The scroll bar of a scrolling container, along its right (or bottom) edge.
// The bar's background ("bk…" images, "bkcolor") is the track; the thumb's
// length shows the visible share of the content and its place the scroll
// position; optional line buttons sit at both ends ("showbutton1",
// "showbutton2", off by default).
//
// Looks per part and state, all optional:
//   bknormalimage, bkhotimage, bkpushedimage, bkdisabledimage: the whole bar;
//   thumbnormalimage … thumbdisabledimage, thumbcolor, thumbhotcolor,
//   thumbpushedcolor: the thumb;
//   railnormalimage … raildisabledimage, railcolor …: drawn over the thumb
//   (the thumb's body); "hot" while the pointer is anywhere over the bar;
//   button1normalimage … button2disabledimage, button1color …: the buttons.
// A missing hot or pushed look falls back to the normal one.
//
// Input: a press on the thumb drags it (the content follows in proportion);
// a press on the track pages toward the pointer, repeating while held; a
// press on a button scrolls a line, repeating while held. The wheel goes on
// to the owner.
class CScrollBarUI : public CControlUI {
 public:
  CScrollBarUI();
  ~CScrollBarUI() override;

  const wchar_t* GetClass() const override;  // L"ScrollBarUI"
  void* GetInterface(const CDuiString& name) override;  // L"ScrollBar"

  // The container this bar scrolls; its scroll position is the truth, the
  // bar shows it.
  CContainerUI* GetOwner() const { return owner_; }
  void SetOwner(CContainerUI* owner) { owner_ = owner; }

  bool IsHorizontal() const { return horizontal_; }
  void SetHorizontal(bool horizontal = true);

  // Client pixels. The owner sets the range (content extent minus the
  // visible extent) and the page (the visible extent) at each layout; the
  // bar is shown only while the range is not empty.
  int GetScrollRange() const { return range_; }
  void SetScrollRange(int range);
  int GetPageSize() const { return page_; }
  void SetPageSize(int page);
  int GetScrollPos() const { return pos_; }
  // Shows `pos` (clamped to the range); the owner calls this.
  void SetScrollPos(int pos);
  // The step of a line button and of one wheel notch: "linesize", 30 units
  // at 100 % unless set.
  int GetLineSize() const;  // scaled
  void SetLineSize(int size);  // at 100 %
  // Thickness across the bar: "width" of a vertical bar, "height" of a
  // horizontal one; 16 units at 100 % unless set. Scaled.
  int GetThickness() const;

  bool IsShowButton1() const { return show_button1_; }
  void SetShowButton1(bool show);
  bool IsShowButton2() const { return show_button2_; }
  void SetShowButton2(bool show);

  // Client pixels, from the last SetPos (empty while there is no range).
  RECT GetThumbRect() const { return rc_thumb_; }
  RECT GetButton1Rect() const { return rc_button1_; }
  RECT GetButton2Rect() const { return rc_button2_; }

  void SetPos(RECT rc, bool need_invalidate = true) override;
  void DoEvent(TEventUI& event) override;
  void SetAttribute(const CDuiString& name, const CDuiString& value) override;
  void PaintBkImage(HDC hdc) override;
  void PaintStatusImage(HDC hdc) override;

 private:
  // The look of one part in each state.
  struct PartLook {
    CDuiString normal_image, hot_image, pushed_image, disabled_image;
    DWORD color = 0, hot_color = 0, pushed_color = 0;
  };
  enum class Part { kNone, kButton1, kButton2, kThumb, kTrack };

  // Lays out the buttons and the thumb from the position, range and page.
  void UpdateRects();
  Part PartAt(POINT pt) const;
  // Asks the owner to scroll to `pos` (or shows it when there is none).
  void ScrollTo(int pos);
  // One step of what the held press does; the repeat timer calls it again.
  void StepPress();
  // Sets the look of "<part><state>image|color"; false for another name.
  bool SetLookAttribute(const CDuiString& name, const CDuiString& value);
  void PaintPart(HDC hdc, const PartLook& look, const RECT& rc, UINT state);

  CContainerUI* owner_ = nullptr;  // not owned
  bool horizontal_ = false;
  int range_ = 0;
  int page_ = 0;
  int pos_ = 0;
  int line_size_ = 30;  // at 100 %
  bool show_button1_ = false;
  bool show_button2_ = false;

  RECT rc_thumb_;
  RECT rc_button1_;
  RECT rc_button2_;
  int track_ = 0;  // length of the track between the buttons

  // The press in progress.
  Part pressed_ = Part::kNone;
  Part hot_ = Part::kNone;
  POINT press_point_;     // where the press (or the drag) started
  int press_pos_ = 0;     // the scroll position then
  POINT last_point_;      // the pointer during a held press

  PartLook bk_, thumb_, rail_, button1_, button2_;
};

#endif  // PLATFORM_UI_SCROLL_BAR_UI_H_
