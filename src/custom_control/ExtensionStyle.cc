/*
 * Plain style that ignores every attribute and answers 0 from each state-colour getter, so callers
 * fall back to their plain colours.
 */
#include "custom_control/ExtensionStyle.h"

ExtensionStyle::ExtensionStyle(CControlUI* owner) : owner_(owner) {}

ExtensionStyle::~ExtensionStyle() = default;

void ExtensionStyle::SetAttribute(const CDuiString& /*name*/,
                                  const CDuiString& /*value*/) {}

DWORD ExtensionStyle::GetStateShadowColor(UINT /*flags*/) const {
  return 0;
}

DWORD ExtensionStyle::GetStateBorderColor(UINT /*flags*/) const {
  return 0;
}

DWORD ExtensionStyle::GetStateBkColor2(UINT /*flags*/) const {
  return 0;
}
