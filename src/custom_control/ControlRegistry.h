#ifndef CUSTOM_CONTROL_CONTROLREGISTRY_H_
#define CUSTOM_CONTROL_CONTROLREGISTRY_H_

// Registration of the control kit's classes with the host's control factory,
// so that layouts can name them next to the stock classes (element X is
// created through the name "C" X "UI"). Both operations may run more than
// once: a later registration of a name replaces the earlier one.

// The decorated stock classes, in this order: "CControlExUI",
// "CEditExUI", "CRichEditExUI", "CHorizontalLayoutExUI",
// "CVerticalLayoutExUI", "CContainerExUI", "COptionExUI", "CLabelExUI",
// "CListHeaderExUI", "CComboExUI", "CTextExUI", "CTabLayoutExUI",
// "CProgressExUI", "CList2ExUI" (element List2Ex, a decorated list),
// "CListContainerElementExUI".
void RegisterSkiaControls();

// Every class of the kit, as start-up registers them before any layout is
// built: "CRoundButtonUI"; "CButtonPlusUI", "CHorizontalLayoutPlusUI",
// "CVerticalLayoutPlusUI", "COptionPlusUI", "CLabelPlusUI"; the decorated
// classes of RegisterSkiaControls; "CMYRingUI".
void RegisterControlClasses();

#endif  // CUSTOM_CONTROL_CONTROLREGISTRY_H_
