#ifndef CUSTOM_CONTROL_OPTIONEXTENSIONSTYLE_H_
#define CUSTOM_CONTROL_OPTIONEXTENSIONSTYLE_H_

#include "custom_control/ButtonExtensionStyle.h"

class COptionUI;

// The button style plus selected colours ("shadowselectedbkcolor",
// "selectedbordercolor", "selectedbkcolor2"). While the owning option is
// selected every getter answers the selected colour of its group, even when
// that one is unset (0); otherwise the button rule applies.
class OptionExtensionStyle : public ButtonExtensionStyle {
 public:
  explicit OptionExtensionStyle(COptionUI* owner);
  ~OptionExtensionStyle() override;

  void SetAttribute(const CDuiString& name, const CDuiString& value) override;
  DWORD GetStateShadowColor(UINT flags) const override;
  DWORD GetStateBorderColor(UINT flags) const override;
  DWORD GetStateBkColor2(UINT flags) const override;

  DWORD GetSelectedShadowColor() const { return selected_shadow_; }
  DWORD GetSelectedBorderColor() const { return selected_border_; }
  DWORD GetSelectedBkColor2() const { return selected_bk2_; }

 private:
  bool IsOwnerSelected() const;

  COptionUI* const option_;  // the owner, as the option it is
  DWORD selected_shadow_ = 0;
  DWORD selected_border_ = 0;
  DWORD selected_bk2_ = 0;
};

#endif  // CUSTOM_CONTROL_OPTIONEXTENSIONSTYLE_H_
