#ifndef CUSTOM_CONTROL_SKIACONTROLVALUES_H_
#define CUSTOM_CONTROL_SKIACONTROLVALUES_H_

#include <optional>
#include <string_view>
#include <vector>

#include "platform/ui/ui_types.h"

class CDPI;

// Gaussian sigmas of a blur along x and y; a blur is active when either is
// above 0.
struct BlurSigma {
  float x = 0.0f;
  float y = 0.0f;
};

inline bool operator==(const BlurSigma& a, const BlurSigma& b) {
  return a.x == b.x && a.y == b.y;
}

// What every decorated control keeps besides its host class: rounded
// corners, drop shadow, Skia border, clip of the children, hollow cut-out,
// frosted-glass blur, opacity, gradient stops and image blur. Sizes are kept
// as written (at 100 %) and scaled on every read by the Scaled* operations;
// the shadow offset and the background blur are never scaled.
//
// SetAttribute consumes the family's own names:
//
//   name                comparison   value          passed on afterwards
//   roundrect           exact        4 integers     no
//   roundcorner         exact        integer        no
//   shadowbkcolor       exact        colour         no
//   shadowblursize      exact        integer        no
//   shadowoffset        exact        2 integers     yes
//   bordersize          exact        float          yes
//   clipchild           exact        "true"         yes
//   hollowrect          exact        4 integers     no
//   hollowroundcorner   exact        integer        no
//   opacity             exact        float          no
//   bkblur              ignore case  2 floats       yes
//   gradientpos         ignore case  float list     yes
//   imgblur             ignore case  2 floats       yes
//
// Every other name is passed on unchanged.
class SkiaControlValues {
 public:
  SkiaControlValues();
  ~SkiaControlValues();

  // Stores the value when the name is one of the table's; true when the
  // attribute must go on to the style and the host class.
  bool SetAttribute(std::wstring_view name, std::wstring_view value);

  // Per-corner radii at 100 %: left = upper-left, top = upper-right,
  // right = lower-right, bottom = lower-left. Replaces any earlier record.
  void SetRoundRect(const RECT& radii);

  // ---- as stored ----
  int GetRoundCorner() const { return round_corner_; }
  const std::optional<RECT>& GetRoundRect() const { return round_rect_; }
  DWORD GetShadowColor() const { return shadow_color_; }
  int GetShadowBlurSize() const { return shadow_blur_size_; }
  POINT GetShadowOffset() const { return shadow_offset_; }
  float GetBorderSize() const { return border_size_; }
  // The canvas save level to restore after painting; 0 = nothing.
  int GetPendingSaveLevel() const { return pending_save_level_; }
  void SetPendingSaveLevel(int level) { pending_save_level_ = level; }
  bool IsClipChildren() const { return clip_children_; }
  const RECT& GetHollowRect() const { return hollow_rect_; }
  int GetHollowRoundCorner() const { return hollow_round_corner_; }
  BlurSigma GetBkBlur() const { return bk_blur_; }
  float GetOpacity() const { return opacity_; }
  const std::vector<float>& GetGradientPositions() const { return gradient_positions_; }
  BlurSigma GetImageBlur() const { return image_blur_; }

  // ---- scaled with `dpi` (null: as stored) ----
  int ScaledRoundCorner(const CDPI* dpi) const;
  std::optional<RECT> ScaledRoundRect(const CDPI* dpi) const;
  // The radius of each corner as the shapes use it: the round rect when one
  // is set, else the round corner on all four.
  RECT ScaledCornerRadii(const CDPI* dpi) const;
  int ScaledShadowBlurSize(const CDPI* dpi) const;
  float ScaledBorderSize(const CDPI* dpi) const;
  RECT ScaledHollowRect(const CDPI* dpi) const;
  int ScaledHollowRoundCorner(const CDPI* dpi) const;
  BlurSigma ScaledImageBlur(const CDPI* dpi) const;

 private:
  int round_corner_ = 0;
  std::optional<RECT> round_rect_;
  DWORD shadow_color_ = 0;
  int shadow_blur_size_ = 0;
  POINT shadow_offset_;
  float border_size_ = 0.0f;
  int pending_save_level_ = 0;
  bool clip_children_ = false;
  RECT hollow_rect_;
  int hollow_round_corner_ = 0;
  BlurSigma bk_blur_;
  float opacity_ = 1.0f;
  std::vector<float> gradient_positions_;
  BlurSigma image_blur_;
};

#endif  // CUSTOM_CONTROL_SKIACONTROLVALUES_H_
