/*
 * Parses the decoration attributes shared by the decorated controls into fields and scales the
 * sized ones on each read. SetAttribute runs a static table whose rows give a name, its
 * comparison, whether the attribute still goes on, and a capture-free lambda that parses the text
 * into a field. attribute_table::Apply picks the row and returns the pass-on answer. The Scaled
 * getters leave the stored values at 100 % and call dpi_scaling, so repeated reads never compound
 * the scaling.
 */
#include "custom_control/SkiaControlValues.h"

#include <span>
#include <vector>

#include "custom_control/AttributeTable.h"
#include "custom_control/DpiScaling.h"
#include "custom_control/ValueSyntax.h"

namespace {

// For roundrect the four integers become upper-left, upper-right, lower-right and lower-left
// radii, so 4, 4, 0, 0 rounds only the top corners. For hollowrect they are the rectangle's edges.
RECT ReadRect(std::wstring_view value) {
  const std::vector<int> n = value_syntax::ReadIntGroup(value, 4);
  return RECT{n[0], n[1], n[2], n[3]};
}

// The first value is the sigma along x and the second along y; both 0 means no blur.
BlurSigma ReadSigma(std::wstring_view value) {
  const std::vector<float> n = value_syntax::ReadFloatGroup(value, 2);
  return BlurSigma{n[0], n[1]};
}

}  // namespace

SkiaControlValues::SkiaControlValues() = default;

SkiaControlValues::~SkiaControlValues() = default;

bool SkiaControlValues::SetAttribute(std::wstring_view name,
                                     std::wstring_view value) {
  using attribute_table::NameMatch;
  using Row = attribute_table::Row<SkiaControlValues>;
  using V = SkiaControlValues;
  // One table is shared by every control. Each lambda writes straight to the private fields
  // through v.
  static constexpr Row kRows[] = {
      {L"roundrect", NameMatch::kExact, false,
       [](V& v, std::wstring_view text) { v.SetRoundRect(ReadRect(text)); }},
      {L"roundcorner", NameMatch::kExact, false,
       [](V& v, std::wstring_view text) {
         v.round_corner_ = value_syntax::ReadInt(text);
       }},
      {L"shadowbkcolor", NameMatch::kExact, false,
       [](V& v, std::wstring_view text) {
         v.shadow_color_ = value_syntax::ReadColor(text);
       }},
      {L"shadowblursize", NameMatch::kExact, false,
       [](V& v, std::wstring_view text) {
         v.shadow_blur_size_ = value_syntax::ReadInt(text);
       }},
      {L"shadowoffset", NameMatch::kExact, true,
       [](V& v, std::wstring_view text) {
         // The offset is kept unscaled and also passed on, so the style and host see the same
         // text.
         const std::vector<int> n = value_syntax::ReadIntGroup(text, 2);
         v.shadow_offset_ = POINT{n[0], n[1]};
       }},
      {L"bordersize", NameMatch::kExact, true,
       [](V& v, std::wstring_view text) {
         v.border_size_ = value_syntax::ReadFloat(text);
       }},
      {L"clipchild", NameMatch::kExact, true,
       [](V& v, std::wstring_view text) {
         v.clip_children_ = value_syntax::ReadBool(text);
       }},
      {L"hollowrect", NameMatch::kExact, false,
       [](V& v, std::wstring_view text) { v.hollow_rect_ = ReadRect(text); }},
      {L"hollowroundcorner", NameMatch::kExact, false,
       [](V& v, std::wstring_view text) {
         v.hollow_round_corner_ = value_syntax::ReadInt(text);
       }},
      {L"opacity", NameMatch::kExact, false,
       [](V& v, std::wstring_view text) {
         // Opacity stays here only; a false flag keeps it from the style and the host.
         v.opacity_ = value_syntax::ReadFloat(text);
       }},
      {L"bkblur", NameMatch::kIgnoreCase, true,
       [](V& v, std::wstring_view text) { v.bk_blur_ = ReadSigma(text); }},
      {L"gradientpos", NameMatch::kIgnoreCase, true,
       [](V& v, std::wstring_view text) {
         v.gradient_positions_ = value_syntax::ReadFloatList(text);
       }},
      {L"imgblur", NameMatch::kIgnoreCase, true,
       [](V& v, std::wstring_view text) { v.image_blur_ = ReadSigma(text); }},
  };
  // SkiaControl::SetAttribute returns at once on false, so a consumed-only name never reaches the
  // style or T::SetAttribute.
  return attribute_table::Apply(std::span<const Row>(kRows), *this, name,
                                value);
}

void SkiaControlValues::SetRoundRect(const RECT& radii) {
  // Once a round rect is set, ScaledCornerRadii ignores the round corner.
  round_rect_ = radii;
}

int SkiaControlValues::ScaledRoundCorner(const CDPI* dpi) const {
  return dpi_scaling::ScaleInt(dpi, round_corner_);
}

std::optional<RECT> SkiaControlValues::ScaledRoundRect(const CDPI* dpi) const {
  if (!round_rect_)
    return std::nullopt;
  return dpi_scaling::ScaleRect(dpi, *round_rect_);
}

RECT SkiaControlValues::ScaledCornerRadii(const CDPI* dpi) const {
  if (round_rect_)
    return dpi_scaling::ScaleRect(dpi, *round_rect_);
  // With a null dpi, round corner 6 and no round rect give radii 6, 6, 6, 6.
  const int radius = ScaledRoundCorner(dpi);
  return RECT{radius, radius, radius, radius};
}

int SkiaControlValues::ScaledShadowBlurSize(const CDPI* dpi) const {
  return dpi_scaling::ScaleInt(dpi, shadow_blur_size_);
}

float SkiaControlValues::ScaledBorderSize(const CDPI* dpi) const {
  return dpi_scaling::ScaleFloat(dpi, border_size_);
}

RECT SkiaControlValues::ScaledHollowRect(const CDPI* dpi) const {
  return dpi_scaling::ScaleRect(dpi, hollow_rect_);
}

int SkiaControlValues::ScaledHollowRoundCorner(const CDPI* dpi) const {
  return dpi_scaling::ScaleInt(dpi, hollow_round_corner_);
}

BlurSigma SkiaControlValues::ScaledImageBlur(const CDPI* dpi) const {
  // Each axis is scaled on its own. The background blur has no scaled getter and is used as
  // written.
  return BlurSigma{dpi_scaling::ScaleFloat(dpi, image_blur_.x),
                   dpi_scaling::ScaleFloat(dpi, image_blur_.y)};
}
