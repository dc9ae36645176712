/*
 * A label-derived bar control that turns its value into a part of its item rectangle and paints
 * only that part with the fore colour or the fore image. The setters and the attribute parser
 * store values as given and invalidate. Painting works out the filled rectangle again from min,
 * max and value each time, so any stored combination is accepted.
 */
#include "platform/ui/progress_ui.h"

#include <algorithm>
#include <cstdint>

#include "platform/ui/attribute_util.h"
#include "platform/ui/render_engine.h"

// The text is drawn centred on one line over the bar.
CProgressUI::CProgressUI() {
  text_style_ = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
}

CProgressUI::~CProgressUI() = default;

const wchar_t* CProgressUI::GetClass() const {
  return L"ProgressUI";
}

void* CProgressUI::GetInterface(const CDuiString& name) {
  if (name == L"Progress")
    return this;
  return CLabelUI::GetInterface(name);
}

void CProgressUI::SetHorizontal(bool horizontal) {
  horizontal_ = horizontal;
  Invalidate();
}

void CProgressUI::SetMinValue(int min) {
  min_ = min;
  Invalidate();
}

void CProgressUI::SetMaxValue(int max) {
  max_ = max;
  Invalidate();
}

void CProgressUI::SetValue(int value) {
  // An unchanged value returns early, so no repaint is requested.
  if (value == value_)
    return;
  value_ = value;
  Invalidate();
}

RECT CProgressUI::GetFilledRect() const {
  RECT rc = rc_item_;
  // Sums are taken in 64 bits so that max minus min and width times done cannot overflow int. For
  // example, min 0, max 200, value 50 and a width of 100 give 100 * 50 / 200 = 25, so right = left
  // + 25. A value below min fills nothing and one above max fills everything. A range of zero or
  // less also fills nothing; the max with 1 only keeps that case from dividing by zero.
  const int64_t range = static_cast<int64_t>(max_) - min_;
  const int64_t done =
      range <= 0 ? 0 : std::clamp<int64_t>(static_cast<int64_t>(value_) - min_, 0, range);
  if (horizontal_) {
    rc.right = rc.left + static_cast<int>((rc.right - rc.left) * done / std::max<int64_t>(range, 1));
  } else {
    // The vertical bar grows upwards from the bottom edge.
    rc.top = rc.bottom - static_cast<int>((rc.bottom - rc.top) * done / std::max<int64_t>(range, 1));
  }
  return rc;
}

void CProgressUI::SetAttribute(const CDuiString& name, const CDuiString& value) {
  if (name == L"hor") {
    SetHorizontal(ui::ParseBool(value));
  } else if (name == L"min") {
    SetMinValue(ui::ParseInt(value));
  } else if (name == L"max") {
    SetMaxValue(ui::ParseInt(value));
  } else if (name == L"value") {
    SetValue(ui::ParseInt(value));
  } else {
    CLabelUI::SetAttribute(name, value);
  }
}

void CProgressUI::PaintForeColor(HDC hdc) {
  CDuiRect rc(GetFilledRect());
  // A fore colour of 0 draws nothing, and Intersect both trims the fill to the dirty area and
  // skips it when they do not overlap.
  if (fore_color_ != 0 && rc.Intersect(rc_paint_))
    CRenderEngine::DrawColor(hdc, rc, GetAdjustColor(fore_color_));
}

void CProgressUI::PaintForeImage(HDC hdc) {
  // The image spans the whole bar; only the filled part shows, so a bar
  // image with rounded ends or a pattern stays in place as the value grows.
  const CDuiRect rc(GetFilledRect());
  if (fore_image_.empty() || rc.IsEmpty())
    return;
  cairo_save(hdc);
  cairo_rectangle(hdc, rc.left, rc.top, rc.GetWidth(), rc.GetHeight());
  cairo_clip(hdc);
  DrawImage(hdc, fore_image_);
  cairo_restore(hdc);
}
