/*
 * Registers each kit class with the host's CControlFactory under its layout class name. Each name
 * is paired with a Create<C> instance that the factory calls to build a fresh control.
 * RegisterControlClasses covers the round button, the GDIPlus classes, the Skia classes through
 * RegisterSkiaControls, and the ring.
 */
#include "custom_control/ControlRegistry.h"

#include <string>

#include "custom_control/GDIPlusControl.h"
#include "custom_control/MYRing.h"
#include "custom_control/RoundButton.h"
#include "custom_control/SkiaControl.h"
#include "platform/ui/dialog_builder.h"

namespace {

// A new control of class C; every member starts from its initialiser.
template <class C>
CControlUI* Create() {
  return new C();
}

template <class C>
void Register(const wchar_t* name) {
  // The name is copied into a std::wstring, so the literal need not outlive the call. The function
  // pointer refers to a stateless template instance.
  CControlFactory::GetInstance()->RegistControl(std::wstring(name), &Create<C>);
}

}  // namespace

void RegisterSkiaControls() {
  Register<SkiaControl<CControlUI>>(L"CControlExUI");
  Register<SkiaControl<CEditUI>>(L"CEditExUI");
  Register<SkiaControl<CRichEditUI>>(L"CRichEditExUI");
  Register<SkiaControl<CHorizontalLayoutUI>>(L"CHorizontalLayoutExUI");
  Register<SkiaControl<CVerticalLayoutUI>>(L"CVerticalLayoutExUI");
  Register<SkiaControl<CContainerUI>>(L"CContainerExUI");
  Register<SkiaControl<COptionUI>>(L"COptionExUI");
  Register<SkiaControl<CLabelUI>>(L"CLabelExUI");
  Register<SkiaControl<CListHeaderUI>>(L"CListHeaderExUI");
  Register<SkiaControl<CComboUI>>(L"CComboExUI");
  Register<SkiaControl<CTextUI>>(L"CTextExUI");
  Register<SkiaControl<CTabLayoutUI>>(L"CTabLayoutExUI");
  Register<SkiaControl<CProgressUI>>(L"CProgressExUI");
  // This class is registered as "CList2ExUI", not "CListExUI", although it decorates CListUI.
  Register<SkiaControl<CListUI>>(L"CList2ExUI");
  Register<SkiaControl<CListContainerElementUI>>(L"CListContainerElementExUI");
}

void RegisterControlClasses() {
  Register<CRoundButtonUI>(L"CRoundButtonUI");
  Register<GDIPlusControl<CButtonUI>>(L"CButtonPlusUI");
  Register<GDIPlusControl<CHorizontalLayoutUI>>(L"CHorizontalLayoutPlusUI");
  Register<GDIPlusControl<CVerticalLayoutUI>>(L"CVerticalLayoutPlusUI");
  Register<GDIPlusControl<COptionUI>>(L"COptionPlusUI");
  Register<GDIPlusControl<CLabelUI>>(L"CLabelPlusUI");
  RegisterSkiaControls();
  // No name repeats across these calls, so the order of registration changes no mapping.
  Register<CMYRingUI>(L"CMYRingUI");
}
