/*
 * A label that keeps its own copy of its background image and animates with a timer: each tick
 * advances angle_ by step_, wrapping past 359, and invalidates. EnsureImage loads and copies the
 * image on first need, then starts the timer. SetInternVisible starts or stops the timer only once
 * a copy exists. SetBkImage drops the copy so the next EnsureImage reloads it. The "angle"
 * attribute sets the step and "speed" sets the timer interval.
 */
#include "custom_control/MYRing.h"

#include <cstring>

#include "custom_control/ValueSyntax.h"
#include "platform/ui/draw_info.h"
#include "platform/ui/dpi.h"
#include "platform/ui/image_cache.h"
#include "platform/ui/paint_manager.h"

namespace {

// A copy of `image` in a surface of our own: the host's image pointers are
// valid only until its next image load. Null when the rows do not match.
cairo_surface_t* CopyImage(const TImageInfo& image) {
  // The copy's stride must equal the host's, so that one memcpy of stride x rows moves every row.
  cairo_surface_t* copy =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.nX, image.nY);
  if (cairo_surface_status(copy) != CAIRO_STATUS_SUCCESS ||
      cairo_image_surface_get_stride(copy) != image.stride) {
    cairo_surface_destroy(copy);
    return nullptr;
  }
  // Flush before writing the pixels directly and mark dirty after, so cairo sees the new contents.
  cairo_surface_flush(copy);
  std::memcpy(cairo_image_surface_get_data(copy), image.pBits(),
              static_cast<size_t>(image.stride) * static_cast<size_t>(image.nY));
  cairo_surface_mark_dirty(copy);
  return copy;
}

}  // namespace

void CMYRingUI::SurfaceDeleter::operator()(cairo_surface_t* surface) const {
  cairo_surface_destroy(surface);
}

CMYRingUI::CMYRingUI() = default;

CMYRingUI::~CMYRingUI() {
  StopTimer();
  image_.reset();
}

const wchar_t* CMYRingUI::GetClass() const {
  return L"MYRing";
}

void* CMYRingUI::GetInterface(const CDuiString& name) {
  if (name == L"MYRing")
    return this;
  return CLabelUI::GetInterface(name);
}

void CMYRingUI::SetBkImage(const CDuiString& image) {
  if (image == GetBkImage())
    return;
  CLabelUI::SetBkImage(image);
  image_.reset();
  Invalidate();
}

void CMYRingUI::SetInternVisible(bool visible) {
  if (image_ && GetManager()) {
    if (visible)
      StartTimer();
    else
      StopTimer();
  }
  CLabelUI::SetInternVisible(visible);
}

void CMYRingUI::DoEvent(TEventUI& event) {
  if (event.Type == UIEVENT_TIMER && event.wParam == kTimerId) {
    // Wraps before adding: with a step of 10, 350 becomes 360, and the next tick resets to 0 and
    // then gives 10.
    if (angle_ > 359.0f)
      angle_ = 0.0f;
    angle_ += static_cast<float>(step_);
    Invalidate();
  }
  CLabelUI::DoEvent(event);
}

void CMYRingUI::SetAttribute(const CDuiString& name, const CDuiString& value) {
  // bkimage and angle also go on to CLabelUI; only speed stays here.
  if (name == L"bkimage")
    SetBkImage(value);
  if (name == L"angle")
    step_ = value_syntax::ReadInt(value);
  if (name == L"speed") {
    // A running timer keeps its old period; the new interval applies at the next StartTimer.
    interval_ = value_syntax::ReadInt(value);
    return;
  }
  CLabelUI::SetAttribute(name, value);
}

bool CMYRingUI::EnsureImage() {
  if (image_)
    return true;
  CPaintManagerUI* manager = GetManager();
  if (!manager)
    return false;
  const TDrawInfo* info = manager->GetDrawInfo(GetBkImage(), L"");
  if (!info || info->sImageName.empty())
    return false;
  const TImageInfo* loaded = nullptr;
  if (info->bSvg) {
    const int scale = manager->GetDPIObj() ? manager->GetDPIObj()->GetScale() : 100;
    loaded = manager->GetSvgImage(info->sImageName, 0, 0, scale, 0, nullptr);
  } else {
    loaded = manager->GetImageEx(info->sImageName, L"", 0, false, nullptr);
  }
  if (!loaded || !loaded->surface)
    return false;
  // A failed copy leaves image_ empty, so a later call retries the load.
  image_.reset(CopyImage(*loaded));
  if (!image_)
    return false;
  StartTimer();
  return true;
}

void CMYRingUI::StartTimer() {
  if (CPaintManagerUI* manager = GetManager())
    manager->SetTimer(this, kTimerId, static_cast<UINT>(interval_));
}

void CMYRingUI::StopTimer() {
  if (CPaintManagerUI* manager = GetManager())
    manager->KillTimer(this, kTimerId);
}
