#ifndef PLATFORM_UI_SHADOW_UI_H_
#define PLATFORM_UI_SHADOW_UI_H_

#include <string>

#include "platform/ui/ui_types.h"

class CPaintManagerUI;

// The window's drop shadow: an image drawn as a nine-patch around the
// window. This holds its settings (the Window attributes "showshadow",
// "shadowimage", "shadowsize", "shadowcorner", "shadowcolor",
// "shadowposition") and draws the image; the paint manager gives it room
// around the window where translucent pixels can be shown (and none
// elsewhere) and repaints at the next paint after every change. Sizes are as
// set (the caller scales them for the DPI); the corner is in pixels of the
// image, drawn 1:1. "shadowcolor" and "shadowposition" are kept, not drawn.
class CShadowUI {
 public:
  CShadowUI();

  // Shown: the layout asked for a shadow ("showshadow").
  void ShowShadow(bool show);
  bool IsShowShadow() const { return show_; }
  // Disabled: hidden for a while (while its settings change) without
  // forgetting that it is wanted.
  void DisableShadow(bool disable);
  bool IsDisableShadow() const { return disabled_; }
  // Drawn: shown and not disabled.
  bool IsVisible() const { return show_ && !disabled_; }

  // Width of the shadow around the window in pixels; false for a negative
  // or absurd value (kept as it was).
  bool SetSize(int size);
  int GetShadowSize() const { return size_; }
  // The nine-patch corners of the image.
  bool SetShadowCorner(const RECT& corner);
  RECT GetShadowCorner() const { return corner_; }
  bool SetImage(const std::wstring& image);
  const std::wstring& GetImage() const { return image_; }
  // A plain colour shadow when there is no image.
  bool SetColor(DWORD argb);
  DWORD GetColor() const { return color_; }
  // Offset of the shadow from the window.
  bool SetPosition(int x, int y);
  POINT GetPosition() const { return position_; }

  // Copies every setting of `other`.
  void CopyShadow(const CShadowUI& other);
  // Applies a Window attribute of the shadow family; false when `name` is
  // not one of them.
  bool SetAttribute(const std::wstring& name, const std::wstring& value);

  // Draws the image as a nine-patch (corner insets = the shadow corner, no
  // centre) filling `window` (pixels of the whole window), restricted to
  // `paint`. Nothing when hidden, without an image or when it cannot be
  // loaded. The paint manager calls it where translucent pixels show.
  void Paint(HDC hdc, const RECT& window, const RECT& paint);

  // Called by the paint manager that owns the shadow.
  void Create(CPaintManagerUI* manager) { manager_ = manager; }
  CPaintManagerUI* GetManager() const { return manager_; }
  // Bumped by every change: whoever draws the shadow redraws it when the
  // number moves.
  int GetGeneration() const { return generation_; }

 private:
  void Changed();

  CPaintManagerUI* manager_ = nullptr;
  bool show_ = false;
  bool disabled_ = false;
  int size_ = 0;
  RECT corner_;
  std::wstring image_;
  DWORD color_ = 0;
  POINT position_;
  int generation_ = 0;
};

#endif  // PLATFORM_UI_SHADOW_UI_H_
