/*
 * Reads the round button's extra style attributes into fields through a static table that maps
 * each name to a setter, and answers the colours and sizes that painting needs. Colour getters
 * take a state variant (disabled, pushed, hot) over the normal colour only when that variant is
 * non-zero. Size getters scale the stored values by the control's DPI on each call, so the fields
 * keep the unscaled values read from the attributes.
 */
#include "custom_control/RoundButton.h"

#include <span>

#include "custom_control/AttributeTable.h"
#include "custom_control/DpiScaling.h"
#include "custom_control/ValueSyntax.h"
#include "platform/ui/attribute_util.h"

CRoundButtonUI::CRoundButtonUI() = default;

CRoundButtonUI::~CRoundButtonUI() = default;

void CRoundButtonUI::SetAttribute(const CDuiString& name,
                                  const CDuiString& value) {
  // The base button sees the attribute only when StoreAttribute answers true, as
  // attribute_table::Apply decides from the rows.
  if (StoreAttribute(name, value))
    CButtonUI::SetAttribute(name, value);
}

bool CRoundButtonUI::StoreAttribute(std::wstring_view name,
                                    std::wstring_view value) {
  using attribute_table::NameMatch;
  using B = CRoundButtonUI;
  using Row = attribute_table::Row<B>;
  using value_syntax::ReadColor;
  constexpr NameMatch kExact = NameMatch::kExact;
  constexpr NameMatch kAnyCase = NameMatch::kIgnoreCase;
  static constexpr Row kRows[] = {
      {L"roundrect", kExact, false,
       [](B& b, std::wstring_view v) {
         // The four integers become the per-corner radii in RECT order. For example, "4,4,0,0"
         // gives RECT{4,4,0,0}. Once set, they take precedence over roundcorner in
         // ScaledCornerRadii.
         const std::vector<int> n = value_syntax::ReadIntGroup(v, 4);
         b.round_rect_ = RECT{n[0], n[1], n[2], n[3]};
       }},
      {L"roundcorner", kExact, true,
       [](B& b, std::wstring_view v) { b.round_corner_ = value_syntax::ReadInt(v); }},
      {L"shadowbkcolor", kExact, true,
       [](B& b, std::wstring_view v) { b.shadow_color_ = ReadColor(v); }},
      {L"shadowpushedbkcolor", kExact, true,
       [](B& b, std::wstring_view v) { b.shadow_state_.pushed = ReadColor(v); }},
      {L"shadowhotbkcolor", kExact, true,
       [](B& b, std::wstring_view v) { b.shadow_state_.hot = ReadColor(v); }},
      {L"shadowdisabledbkcolor", kExact, true,
       [](B& b, std::wstring_view v) { b.shadow_state_.disabled = ReadColor(v); }},
      {L"shadowblursize", kExact, true,
       [](B& b, std::wstring_view v) { b.shadow_blur_size_ = value_syntax::ReadInt(v); }},
      {L"hotbordercolor", kExact, true,
       [](B& b, std::wstring_view v) { b.border_state_.hot = ReadColor(v); }},
      {L"pushedbordercolor", kExact, true,
       [](B& b, std::wstring_view v) { b.border_state_.pushed = ReadColor(v); }},
      {L"disabledbordercolor", kExact, true,
       [](B& b, std::wstring_view v) { b.border_state_.disabled = ReadColor(v); }},
      {L"hotbkcolor2", kExact, true,
       [](B& b, std::wstring_view v) { b.bk2_state_.hot = ReadColor(v); }},
      {L"pushedbkcolor2", kExact, true,
       [](B& b, std::wstring_view v) { b.bk2_state_.pushed = ReadColor(v); }},
      {L"disabledbkcolor2", kExact, true,
       [](B& b, std::wstring_view v) { b.bk2_state_.disabled = ReadColor(v); }},
      {L"shadowoffset", kExact, true,
       [](B& b, std::wstring_view v) {
         // The two integers are the shadow's x and y offsets.
         const std::vector<int> n = value_syntax::ReadIntGroup(v, 2);
         b.shadow_offset_ = POINT{n[0], n[1]};
       }},
      {L"bordersize", kExact, true,
       [](B& b, std::wstring_view v) { b.border_size_ = value_syntax::ReadFloat(v); }},
      {L"disabledforeimage", kAnyCase, true,
       [](B& b, std::wstring_view v) { b.disabled_fore_image_ = CDuiString(v); }},
      {L"bkblur", kAnyCase, true,
       [](B& b, std::wstring_view v) {
         const std::vector<float> n = value_syntax::ReadFloatGroup(v, 2);
         b.bk_blur_ = BlurSigma{n[0], n[1]};
       }},
      {L"skiatext", kAnyCase, true,
       [](B& b, std::wstring_view v) { b.skia_text_ = value_syntax::ReadBool(v); }},
      {L"dont_reverse_image_when_rtl", kAnyCase, true,
       [](B& b, std::wstring_view v) { b.keep_mirroring_ = ui::EqualsNoCase(v, L"true"); }},
      {L"opacity", kAnyCase, false,
       [](B& b, std::wstring_view v) { b.opacity_ = value_syntax::ReadFloat(v); }},
      {L"gradientpos", kAnyCase, true,
       [](B& b, std::wstring_view v) { b.gradient_positions_ = value_syntax::ReadFloatList(v); }},
      {L"dashinterval", kAnyCase, true,
       [](B& b, std::wstring_view v) { b.dash_intervals_ = value_syntax::ReadFloatList(v); }},
      {L"dashphase", kAnyCase, true,
       [](B& b, std::wstring_view v) { b.dash_phase_ = value_syntax::ReadFloat(v); }},
      {L"imgblur", kAnyCase, true,
       [](B& b, std::wstring_view v) {
         const std::vector<float> n = value_syntax::ReadFloatGroup(v, 2);
         b.image_blur_ = BlurSigma{n[0], n[1]};
       }},
      {L"textcolor2", kAnyCase, true,
       [](B& b, std::wstring_view v) { b.text_color2_ = ReadColor(v); }},
      {L"textcolor3", kAnyCase, true,
       [](B& b, std::wstring_view v) { b.text_color3_ = ReadColor(v); }},
      {L"textfont", kAnyCase, true,
       [](B& b, std::wstring_view v) { b.text_size_ = value_syntax::ReadInt(v); }},
  };
  return attribute_table::Apply(std::span<const Row>(kRows), *this, name, value);
}

// Disabled is checked before pushed, and pushed before hot, and a zero variant falls back to
// normal. For example, flags disabled plus hot with no disabled variant set gives variant 0 from
// the disabled branch, so the normal colour is returned, not the hot one.
DWORD CRoundButtonUI::PickByState(DWORD normal,
                                  const StateColors& variants) const {
  const UINT flags = GetButtonState();
  DWORD variant = 0;
  if (flags & UISTATE_DISABLED)
    variant = variants.disabled;
  else if (flags & UISTATE_PUSHED)
    variant = variants.pushed;
  else if (flags & UISTATE_HOT)
    variant = variants.hot;
  return variant ? variant : normal;
}

DWORD CRoundButtonUI::GetStateShadowColor() const {
  return PickByState(shadow_color_, shadow_state_);
}

DWORD CRoundButtonUI::GetStateBorderColor() const {
  return PickByState(GetBorderColor(), border_state_);
}

// The base button's hot, pushed and disabled background colours serve as the variants, so an unset
// one falls back to the normal background colour.
DWORD CRoundButtonUI::GetStateBkColor() const {
  return PickByState(GetBkColor(), StateColors{GetHotBkColor(), GetPushedBkColor(),
                                               GetDisabledBkColor()});
}

DWORD CRoundButtonUI::GetStateBkColor2() const {
  return PickByState(GetBkColor2(), bk2_state_);
}

const CDPI* CRoundButtonUI::GetScaleDPI() const {
  return dpi_scaling::DpiOf(*this);
}

int CRoundButtonUI::ScaledRoundCorner() const {
  return dpi_scaling::ScaleInt(GetScaleDPI(), round_corner_);
}

// Without roundrect, the single scaled roundcorner radius goes to all four corners. For example, a
// scaled radius of 6 gives RECT{6,6,6,6}.
RECT CRoundButtonUI::ScaledCornerRadii() const {
  if (round_rect_)
    return dpi_scaling::ScaleRect(GetScaleDPI(), *round_rect_);
  const int radius = ScaledRoundCorner();
  return RECT{radius, radius, radius, radius};
}

int CRoundButtonUI::ScaledShadowBlurSize() const {
  return dpi_scaling::ScaleInt(GetScaleDPI(), shadow_blur_size_);
}

float CRoundButtonUI::ScaledBorderSize() const {
  return dpi_scaling::ScaleFloat(GetScaleDPI(), border_size_);
}

int CRoundButtonUI::ScaledTextSize() const {
  return dpi_scaling::ScaleInt(GetScaleDPI(), text_size_);
}

// Each interval is scaled on its own; an empty list gives an empty result.
std::vector<float> CRoundButtonUI::ScaledDashIntervals() const {
  std::vector<float> scaled;
  scaled.reserve(dash_intervals_.size());
  for (const float interval : dash_intervals_)
    scaled.push_back(dpi_scaling::ScaleFloat(GetScaleDPI(), interval));
  return scaled;
}

float CRoundButtonUI::ScaledDashPhase() const {
  return dpi_scaling::ScaleFloat(GetScaleDPI(), dash_phase_);
}

// The x and y sigmas are scaled separately.
BlurSigma CRoundButtonUI::ScaledImageBlur() const {
  return BlurSigma{dpi_scaling::ScaleFloat(GetScaleDPI(), image_blur_.x),
                   dpi_scaling::ScaleFloat(GetScaleDPI(), image_blur_.y)};
}
