/*
 * Gives an option's extension style its own selected colours. Three attribute names are stored
 * here and every other name goes on to the button style. Each of the three colour getters checks
 * the owner's selection at call time and, when it is not selected, falls back to the button rule.
 */
#include "custom_control/OptionExtensionStyle.h"

#include "custom_control/ValueSyntax.h"
#include "platform/ui/option_ui.h"

OptionExtensionStyle::OptionExtensionStyle(COptionUI* owner)
    : ButtonExtensionStyle(owner), option_(owner) {}

OptionExtensionStyle::~OptionExtensionStyle() = default;

void OptionExtensionStyle::SetAttribute(const CDuiString& name,
                                        const CDuiString& value) {
  if (name == L"shadowselectedbkcolor")
    selected_shadow_ = value_syntax::ReadColor(value);
  else if (name == L"selectedbordercolor")
    selected_border_ = value_syntax::ReadColor(value);
  else if (name == L"selectedbkcolor2")
    selected_bk2_ = value_syntax::ReadColor(value);
  else
    ButtonExtensionStyle::SetAttribute(name, value);
}

// While the option is selected the state flags are ignored, so hot, pushed or disabled make no
// difference to the answer.
DWORD OptionExtensionStyle::GetStateShadowColor(UINT flags) const {
  return IsOwnerSelected() ? selected_shadow_
                           : ButtonExtensionStyle::GetStateShadowColor(flags);
}

DWORD OptionExtensionStyle::GetStateBorderColor(UINT flags) const {
  return IsOwnerSelected() ? selected_border_
                           : ButtonExtensionStyle::GetStateBorderColor(flags);
}

DWORD OptionExtensionStyle::GetStateBkColor2(UINT flags) const {
  return IsOwnerSelected() ? selected_bk2_
                           : ButtonExtensionStyle::GetStateBkColor2(flags);
}

// A null owner counts as never selected, so the button rule always applies.
bool OptionExtensionStyle::IsOwnerSelected() const {
  return option_ && option_->IsSelected();
}
