#ifndef CUSTOM_CONTROL_ROUNDBUTTON_H_
#define CUSTOM_CONTROL_ROUNDBUTTON_H_

#include <optional>
#include <string_view>
#include <vector>

#include "custom_control/ButtonExtensionStyle.h"
#include "custom_control/SkiaControlValues.h"
#include "platform/ui/button_ui.h"

class CDPI;

// The panel's button (element RoundButton): a host button with rounded
// corners, a drop shadow, frosted-glass blur, a two-colour background,
// dashed or circular border, opacity, image blur, state colours and two
// caption modes. It answers GetClass and GetInterface as the host button.
//
// Attributes it keeps (sizes at 100 %, scaled when used); all of them are
// passed on to the host button afterwards except "roundrect" and "opacity":
//
//   exact case:   roundrect (4 integers), roundcorner, shadowbkcolor,
//                 shadowpushedbkcolor, shadowhotbkcolor,
//                 shadowdisabledbkcolor, shadowblursize, hotbordercolor,
//                 pushedbordercolor, disabledbordercolor, hotbkcolor2,
//                 pushedbkcolor2, disabledbkcolor2, shadowoffset (2
//                 integers), bordersize (float)
//   ignore case:  disabledforeimage (text), bkblur (2 floats), skiatext
//                 (exactly "true"), dont_reverse_image_when_rtl ("true" in
//                 any case), opacity, gradientpos (float list), dashinterval
//                 (float list), dashphase, imgblur (2 floats), textcolor2,
//                 textcolor3, textfont (caption size)
//
// State colours: the first set state among disabled, pushed and hot picks
// its variant; a variant that is 0 falls back to the plain colour (so a
// disabled button without a disabled colour keeps its plain one, and its
// gradient keeps the plain second colour).
class CRoundButtonUI : public CButtonUI {
 public:
  static constexpr int kDefaultTextSize = 12;

  CRoundButtonUI();
  // Releases the dash intervals, the gradient stops, the disabled fore
  // image and the round rect, then runs the host destructor.
  ~CRoundButtonUI() override;

  void SetAttribute(const CDuiString& name, const CDuiString& value) override;

  // ---- as stored ----
  int GetRoundCorner() const { return round_corner_; }
  const std::optional<RECT>& GetRoundRect() const { return round_rect_; }
  POINT GetShadowOffset() const { return shadow_offset_; }
  DWORD GetShadowColor() const { return shadow_color_; }
  const StateColors& GetShadowStateColors() const { return shadow_state_; }
  const StateColors& GetBorderStateColors() const { return border_state_; }
  const StateColors& GetBkStateColors2() const { return bk2_state_; }
  DWORD GetTextColor2() const { return text_color2_; }
  DWORD GetTextColor3() const { return text_color3_; }
  int GetTextSize() const { return text_size_; }
  int GetShadowBlurSize() const { return shadow_blur_size_; }
  float GetSkiaBorderSize() const { return border_size_; }
  int GetPendingSaveLevel() const { return pending_save_level_; }
  void SetPendingSaveLevel(int level) { pending_save_level_ = level; }
  const CDuiString& GetDisabledForeImage() const { return disabled_fore_image_; }
  BlurSigma GetBkBlur() const { return bk_blur_; }
  bool IsSkiaText() const { return skia_text_; }
  bool IsKeepMirroring() const { return keep_mirroring_; }
  float GetOpacity() const { return opacity_; }
  const std::vector<float>& GetGradientPositions() const { return gradient_positions_; }
  const std::vector<float>& GetDashIntervals() const { return dash_intervals_; }
  float GetDashPhase() const { return dash_phase_; }
  BlurSigma GetImageBlur() const { return image_blur_; }

  // ---- colours of the current state (see the class comment) ----
  DWORD GetStateShadowColor() const;
  DWORD GetStateBorderColor() const;
  // The host's background colour with its hot, pushed and disabled
  // variants.
  DWORD GetStateBkColor() const;
  DWORD GetStateBkColor2() const;

  // ---- scaled with the paint manager's DPI (as stored without one) ----
  const CDPI* GetScaleDPI() const;
  int ScaledRoundCorner() const;
  // The round rect when set, else the round corner on all four corners.
  RECT ScaledCornerRadii() const;
  int ScaledShadowBlurSize() const;
  float ScaledBorderSize() const;
  int ScaledTextSize() const;
  std::vector<float> ScaledDashIntervals() const;
  float ScaledDashPhase() const;
  BlurSigma ScaledImageBlur() const;

 private:
  // The variant of the first set state among disabled, pushed, hot; `normal`
  // when none is set or that variant is 0.
  DWORD PickByState(DWORD normal, const StateColors& variants) const;
  // True when the attribute goes on to the host button.
  bool StoreAttribute(std::wstring_view name, std::wstring_view value);

  int round_corner_ = 0;
  std::optional<RECT> round_rect_;
  POINT shadow_offset_;
  DWORD shadow_color_ = 0;
  StateColors shadow_state_;
  StateColors border_state_;
  StateColors bk2_state_;
  DWORD text_color2_ = 0;
  DWORD text_color3_ = 0;
  int text_size_ = kDefaultTextSize;
  int shadow_blur_size_ = 0;
  float border_size_ = 0.0f;
  int pending_save_level_ = 0;
  CDuiString disabled_fore_image_;
  BlurSigma bk_blur_;
  bool skia_text_ = false;
  bool keep_mirroring_ = false;
  float opacity_ = 1.0f;
  std::vector<float> gradient_positions_;
  std::vector<float> dash_intervals_;
  float dash_phase_ = 1.0f;
  BlurSigma image_blur_;
};

#endif  // CUSTOM_CONTROL_ROUNDBUTTON_H_
