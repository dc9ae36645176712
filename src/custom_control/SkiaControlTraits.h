#ifndef CUSTOM_CONTROL_SKIACONTROLTRAITS_H_
#define CUSTOM_CONTROL_SKIACONTROLTRAITS_H_

#include <memory>

#include "custom_control/ButtonExtensionStyle.h"
#include "custom_control/ExtensionStyle.h"
#include "custom_control/OptionExtensionStyle.h"
#include "platform/ui/ui_types.h"

class CComboUI;
class CEditUI;
class CHorizontalLayoutUI;
class CListContainerElementUI;
class CListHeaderUI;
class CListUI;
class COptionUI;
class CRichEditUI;
class CVerticalLayoutUI;

// What differs between the decorated controls of one host class and
// another: the style class they own and where the state flags given to it
// come from. Host classes not named below get the plain ExtensionStyle and
// always pass 0, so their style never changes a colour.
template <class T>
struct SkiaControlTraits {
  static std::unique_ptr<ExtensionStyle> CreateStyle(T* owner) {
    return std::make_unique<ExtensionStyle>(owner);
  }
  static UINT StateFlags(const T& /*control*/) { return 0; }
};

// Controls that keep button states (hot, pushed, disabled).
struct ButtonStateSkiaTraits {
  template <class T>
  static std::unique_ptr<ExtensionStyle> CreateStyle(T* owner) {
    return std::make_unique<ButtonExtensionStyle>(owner);
  }
  template <class T>
  static UINT StateFlags(const T& control) {
    return control.GetButtonState();
  }
};

template <> struct SkiaControlTraits<CEditUI> : ButtonStateSkiaTraits {};
template <> struct SkiaControlTraits<CRichEditUI> : ButtonStateSkiaTraits {};
template <> struct SkiaControlTraits<CHorizontalLayoutUI> : ButtonStateSkiaTraits {};
template <> struct SkiaControlTraits<CVerticalLayoutUI> : ButtonStateSkiaTraits {};
template <> struct SkiaControlTraits<CListHeaderUI> : ButtonStateSkiaTraits {};
template <> struct SkiaControlTraits<CComboUI> : ButtonStateSkiaTraits {};
template <> struct SkiaControlTraits<CListUI> : ButtonStateSkiaTraits {};
template <> struct SkiaControlTraits<CListContainerElementUI> : ButtonStateSkiaTraits {};

// Options: the button states plus the selection (UISTATE_SELECTED, which
// the option style reads through the owner's IsSelected).
template <>
struct SkiaControlTraits<COptionUI> {
  static std::unique_ptr<ExtensionStyle> CreateStyle(COptionUI* owner) {
    return std::make_unique<OptionExtensionStyle>(owner);
  }
  template <class T>
  static UINT StateFlags(const T& control) {
    return control.GetButtonState();
  }
};

#endif  // CUSTOM_CONTROL_SKIACONTROLTRAITS_H_
