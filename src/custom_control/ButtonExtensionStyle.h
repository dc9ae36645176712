#ifndef CUSTOM_CONTROL_BUTTONEXTENSIONSTYLE_H_
#define CUSTOM_CONTROL_BUTTONEXTENSIONSTYLE_H_

#include "custom_control/ExtensionStyle.h"

// Hot, pushed and disabled variants of one colour; 0 = unset.
struct StateColors {
  DWORD hot = 0;
  DWORD pushed = 0;
  DWORD disabled = 0;
};

// State colours for controls that keep button states: "shadowhotbkcolor",
// "shadowpushedbkcolor", "shadowdisabledbkcolor", "hotbordercolor",
// "pushedbordercolor", "disabledbordercolor", "hotbkcolor2",
// "pushedbkcolor2", "disabledbkcolor2" (names compared with exact case).
//
// A getter picks by the highest state that is set: disabled, then pushed,
// then hot. A set state without its colour answers 0; it never falls through
// to a lower state (disabled and hot with only a hot colour gives 0).
class ButtonExtensionStyle : public ExtensionStyle {
 public:
  explicit ButtonExtensionStyle(CControlUI* owner);
  ~ButtonExtensionStyle() override;

  void SetAttribute(const CDuiString& name, const CDuiString& value) override;
  DWORD GetStateShadowColor(UINT flags) const override;
  DWORD GetStateBorderColor(UINT flags) const override;
  DWORD GetStateBkColor2(UINT flags) const override;

  const StateColors& GetShadowColors() const { return shadow_; }
  const StateColors& GetBorderColors() const { return border_; }
  const StateColors& GetBkColors2() const { return bk2_; }

  // The colour of `colors` for `flags` by the rule above.
  static DWORD PickByState(UINT flags, const StateColors& colors);

 private:
  StateColors shadow_;
  StateColors border_;
  StateColors bk2_;
};

#endif  // CUSTOM_CONTROL_BUTTONEXTENSIONSTYLE_H_
