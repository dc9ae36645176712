/*
 * Stores nine exact-case colour attributes into three hot/pushed/disabled triples. Each state
 * getter answers through PickByState, which checks disabled first, then pushed, then hot.
 */
#include "custom_control/ButtonExtensionStyle.h"

#include "custom_control/ValueSyntax.h"
#include "platform/ui/ui_defines.h"

ButtonExtensionStyle::ButtonExtensionStyle(CControlUI* owner)
    : ExtensionStyle(owner) {}

ButtonExtensionStyle::~ButtonExtensionStyle() = default;

void ButtonExtensionStyle::SetAttribute(const CDuiString& name,
                                        const CDuiString& value) {
  // Each row points at one field, so a matching name writes exactly that colour.
  const struct {
    const wchar_t* name;
    DWORD* field;
  } kColors[] = {
      {L"shadowhotbkcolor", &shadow_.hot},
      {L"shadowpushedbkcolor", &shadow_.pushed},
      {L"shadowdisabledbkcolor", &shadow_.disabled},
      {L"hotbordercolor", &border_.hot},
      {L"pushedbordercolor", &border_.pushed},
      {L"disabledbordercolor", &border_.disabled},
      {L"hotbkcolor2", &bk2_.hot},
      {L"pushedbkcolor2", &bk2_.pushed},
      {L"disabledbkcolor2", &bk2_.disabled},
  };
  for (const auto& color : kColors) {
    if (name == color.name) {
      *color.field = value_syntax::ReadColor(value);
      // Any name not in the table is ignored here and stores nothing.
      return;
    }
  }
}

DWORD ButtonExtensionStyle::GetStateShadowColor(UINT flags) const {
  return PickByState(flags, shadow_);
}

DWORD ButtonExtensionStyle::GetStateBorderColor(UINT flags) const {
  return PickByState(flags, border_);
}

DWORD ButtonExtensionStyle::GetStateBkColor2(UINT flags) const {
  return PickByState(flags, bk2_);
}

// static
DWORD ButtonExtensionStyle::PickByState(UINT flags, const StateColors& colors) {
  if (flags & UISTATE_DISABLED)
    return colors.disabled;
  if (flags & UISTATE_PUSHED)
    return colors.pushed;
  if (flags & UISTATE_HOT)
    return colors.hot;
  // Flags with none of the three states give 0, the same as an unset colour. Example: PUSHED|HOT
  // with only hot set also gives 0, because pushed is chosen first.
  return 0;
}
