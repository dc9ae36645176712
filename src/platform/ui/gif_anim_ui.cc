/*
 * Animates a background image strip by drawing one frame at a time. The strip's size comes from
 * the paint manager's image cache, brought back to 100 % pixels, and the frame count comes from
 * "frames" or from the strip's shape. Every change to the image, visibility, frame count or play
 * state calls UpdateTimer. It keeps the timer running only while the animation plays, is visible
 * and has more than one frame. Each timer event advances frame_ and invalidates the control, and
 * PaintBkImage draws the current frame with a source rectangle.
 */
#include "platform/ui/gif_anim_ui.h"

#include <algorithm>

#include "platform/base/strings/stringprintf.h"
#include "platform/ui/attribute_util.h"
#include "platform/ui/draw_info.h"
#include "platform/ui/image_cache.h"
#include "platform/ui/paint_manager.h"

CGifAnimUI::CGifAnimUI() = default;

CGifAnimUI::~CGifAnimUI() = default;

const wchar_t* CGifAnimUI::GetClass() const {
  return L"GifAnimUI";
}

void* CGifAnimUI::GetInterface(const CDuiString& name) {
  if (name == L"GifAnim")
    return this;
  return CControlUI::GetInterface(name);
}

void CGifAnimUI::DoInit() {
  CControlUI::DoInit();
  // Auto-play starts here, once the control belongs to a paint manager that can load the image and
  // run the timer.
  if (auto_play_)
    PlayGif();
}

void CGifAnimUI::SetBkImage(const CDuiString& image) {
  // Setting the same image again keeps the current frame and timer.
  if (image == bk_image_)
    return;
  CControlUI::SetBkImage(image);
  frame_ = 0;
  UpdateTimer();
}

void CGifAnimUI::SetVisible(bool visible) {
  CControlUI::SetVisible(visible);
  UpdateTimer();
}

void CGifAnimUI::SetInternVisible(bool visible) {
  CControlUI::SetInternVisible(visible);
  UpdateTimer();
}

void CGifAnimUI::DoEvent(TEventUI& event) {
  if (event.Type == UIEVENT_TIMER && event.wParam == kFrameTimerId) {
    const int frames = GetFrameCount();
    // With 4 frames, frame 3 steps to 0.
    frame_ = frames > 1 ? (frame_ + 1) % frames : 0;
    Invalidate();
    return;
  }
  CControlUI::DoEvent(event);
}

void CGifAnimUI::SetAttribute(const CDuiString& name, const CDuiString& value) {
  if (name == L"frames") {
    // A negative count becomes 0, which means the count is taken from the strip's shape.
    frames_attribute_ = std::max(0, ui::ParseInt(value));
    frame_ = 0;
    UpdateTimer();
  } else if (name == L"interval") {
    SetInterval(static_cast<UINT>(std::max(0, ui::ParseInt(value))));
  } else if (name == L"autoplay") {
    SetAutoPlay(ui::ParseBool(value));
  } else {
    CControlUI::SetAttribute(name, value);
  }
}

void CGifAnimUI::PaintBkImage(HDC hdc) {
  SIZE strip;
  const int frames = GetStripSize(&strip) ? FramesOf(strip) : 0;
  if (frames <= 1) {
    CControlUI::PaintBkImage(hdc);
    return;
  }
  // The frame is picked with a source rectangle in pixels of the image at
  // 100 %; the drawing code maps it onto the loaded image.
  const int width = strip.cx / frames;
  // The modulo keeps the frame in range when the count has dropped since frame_ was set.
  const int left = (frame_ % frames) * width;
  DrawImage(hdc, bk_image_,
            cr_base::StringPrintf(L"source='%d,0,%d,%d'", left, left + width, strip.cy));
}

void CGifAnimUI::PlayGif() {
  playing_ = true;
  UpdateTimer();
}

void CGifAnimUI::PauseGif() {
  playing_ = false;
  UpdateTimer();
}

void CGifAnimUI::StopGif() {
  playing_ = false;
  UpdateTimer();
  if (frame_ != 0) {
    frame_ = 0;
    Invalidate();
  }
}

int CGifAnimUI::GetFrameCount() {
  SIZE strip;
  return GetStripSize(&strip) ? FramesOf(strip) : 0;
}

int CGifAnimUI::FramesOf(SIZE strip) const {
  if (frames_attribute_ > 0)
    return std::min(frames_attribute_, std::max<int>(strip.cx, 1));
  // Square frames side by side.
  if (strip.cy > 0 && strip.cx > strip.cy && strip.cx % strip.cy == 0)
    return strip.cx / strip.cy;
  return 1;
}

void CGifAnimUI::SetInterval(UINT ms) {
  timer_.SetInterval(ms);
}

void CGifAnimUI::SetAutoPlay(bool value) {
  auto_play_ = value;
}

bool CGifAnimUI::GetStripSize(SIZE* size) {
  if (!manager_ || bk_image_.empty())
    return false;
  const TDrawInfo* info = manager_->GetDrawInfo(bk_image_, CDuiString());
  if (!info || info->sImageName.empty())
    return false;
  const TImageInfo* image = manager_->GetImageEx(info->sImageName, info->sResType, info->dwMask);
  if (!image || image->nScale <= 0)
    return false;
  const int divisor = info->bDoubleSize ? 2 : 1;
  // An 800×200 image loaded at nScale 200 gives 400×100, and a double-size image halves that again
  // to 200×50.
  size->cx = image->nX * 100 / image->nScale / divisor;
  size->cy = image->nY * 100 / image->nScale / divisor;
  return size->cx > 0 && size->cy > 0;
}

void CGifAnimUI::UpdateTimer() {
  // A stopped, hidden or single-frame animation keeps no timer running.
  timer_.Keep(playing_ && IsVisible() && GetFrameCount() > 1);
}
