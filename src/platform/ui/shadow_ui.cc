/*
 * Holds the window shadow's settings, applies layout attributes to them and paints the shadow
 * image. Each accepted change goes through Changed, which bumps a generation counter and asks the
 * paint manager for an update once Create has attached one. Paint draws nothing until a manager is
 * attached and the image resolves.
 */
#include "platform/ui/shadow_ui.h"

#include "platform/ui/attribute_util.h"
#include "platform/ui/draw_info.h"
#include "platform/ui/image_cache.h"
#include "platform/ui/paint_manager.h"
#include "platform/ui/render_engine.h"

namespace {

// Wider shadows are layout mistakes; they would only waste pixels.
constexpr int kMaxShadowSize = 256;

}  // namespace

CShadowUI::CShadowUI() = default;

void CShadowUI::ShowShadow(bool show) {
  // Same value: no Changed, so the generation stays put and no repaint is requested.
  if (show_ == show)
    return;
  show_ = show;
  Changed();
}

void CShadowUI::DisableShadow(bool disable) {
  if (disabled_ == disable)
    return;
  disabled_ = disable;
  Changed();
}

bool CShadowUI::SetSize(int size) {
  // Bounds are inclusive: 0 and 256 pass, while -1 or 257 return false and leave size_ unchanged,
  // without Changed.
  if (size < 0 || size > kMaxShadowSize)
    return false;
  size_ = size;
  Changed();
  return true;
}

bool CShadowUI::SetShadowCorner(const RECT& corner) {
  // A single negative inset rejects the whole rect; zeros are allowed.
  if (corner.left < 0 || corner.top < 0 || corner.right < 0 || corner.bottom < 0)
    return false;
  corner_ = corner;
  Changed();
  return true;
}

bool CShadowUI::SetImage(const std::wstring& image) {
  image_ = image;
  Changed();
  return true;
}

bool CShadowUI::SetColor(DWORD argb) {
  color_ = argb;
  Changed();
  return true;
}

bool CShadowUI::SetPosition(int x, int y) {
  position_ = POINT{x, y};
  Changed();
  return true;
}

void CShadowUI::CopyShadow(const CShadowUI& other) {
  show_ = other.show_;
  disabled_ = other.disabled_;
  size_ = other.size_;
  corner_ = other.corner_;
  image_ = other.image_;
  color_ = other.color_;
  position_ = other.position_;
  Changed();
}

bool CShadowUI::SetAttribute(const std::wstring& name, const std::wstring& value) {
  // Setter results are not passed on: a known name returns true even when SetSize refuses
  // "shadowsize" 300.
  if (name == L"showshadow") {
    ShowShadow(ui::ParseBool(value));
  } else if (name == L"shadowimage") {
    SetImage(value);
  } else if (name == L"shadowsize") {
    SetSize(ui::ParseInt(value));
  } else if (name == L"shadowcorner") {
    SetShadowCorner(ui::ParseRect(value));
  } else if (name == L"shadowcolor") {
    SetColor(CRenderEngine::ParseColor(value));
  } else if (name == L"shadowposition") {
    const POINT pt = ui::ParsePoint(value);
    SetPosition(pt.x, pt.y);
  } else {
    return false;
  }
  return true;
}

void CShadowUI::Paint(HDC hdc, const RECT& window, const RECT& paint) {
  if (!IsVisible() || image_.empty() || !manager_)
    return;
  const TImageInfo* image = manager_->GetImageEx(image_);
  if (!image)
    return;
  TDrawInfo info;
  info.rcCorner = corner_;
  info.bHole = true;  // the window covers the middle
  CRenderEngine::DrawImage(hdc, image, window, paint, info, 100);
}

void CShadowUI::Changed() {
  // The counter moves even without a manager, so changes made before Create still show up to
  // anyone comparing GetGeneration.
  ++generation_;
  if (manager_)
    manager_->NeedUpdate();
}
