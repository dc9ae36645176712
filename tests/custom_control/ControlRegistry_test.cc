/*
 * Checks that each registered control name builds the intended class with its attributes applied.
 * A parameterized suite creates each decorated class straight from the control factory after
 * RegisterSkiaControls. Each case checks the object's class, its style's exact class and owner,
 * the default values, and the disabled-state flag, through per-class function pointers built by
 * Decorated. A window test loads one layout holding every element name. It then runs a per-name
 * check on the control found under that name, so a wrong class or an attribute that never reached
 * its value fails under that name. A last test registers again before loading and expects the same
 * classes.
 */
#include "custom_control/ControlRegistry.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "custom_control/GDIPlusControl.h"
#include "custom_control/MYRing.h"
#include "custom_control/RoundButton.h"
#include "custom_control/SkiaControl.h"
#include "kit_test_util.h"
#include "platform/base/strings/sys_string_conversions.h"
#include "platform/ui/dialog_builder.h"

namespace {

// Picks the exact style class a case expects: kPlain the base ExtensionStyle, kButton
// ButtonExtensionStyle, kOption OptionExtensionStyle.
enum class StyleKind { kPlain, kButton, kOption };

// One decorated class as the factory makes it: whether the object is of the
// expected class, its style's class, and the state flags it gives the style.
struct DecoratedClass {
  // The name handed to the control factory; PrintTo also prints it, so gtest labels each case by
  // this name.
  const wchar_t* registered_name;
  StyleKind style;
  bool state_flags;  // false: always 0
  // Decorated<T> fills these four pointers. All but is_expected_class use static_cast, so the test
  // calls them only after is_expected_class has passed.
  bool (*is_expected_class)(CControlUI*);
  const ExtensionStyle* (*style_of)(CControlUI*);
  UINT (*flags_of)(CControlUI*);
  const SkiaControlValues* (*values_of)(CControlUI*);
};

// Lets gtest show a failing case as its registered name rather than as raw struct bytes.
void PrintTo(const DecoratedClass& c, std::ostream* os) {
  *os << cr_base::SysWideToUTF8(c.registered_name);
}

// Captureless lambdas convert to the plain function pointers DecoratedClass holds, which keeps the
// struct copyable as a test parameter. Only the first lambda checks the type; the others trust it.
template <class T>
DecoratedClass Decorated(const wchar_t* name, StyleKind style, bool state_flags) {
  return DecoratedClass{
      name, style, state_flags,
      [](CControlUI* c) { return dynamic_cast<SkiaControl<T>*>(c) != nullptr; },
      [](CControlUI* c) -> const ExtensionStyle* {
        return static_cast<SkiaControl<T>*>(c)->GetStyle();
      },
      [](CControlUI* c) { return static_cast<SkiaControl<T>*>(c)->GetStyleStateFlags(); },
      [](CControlUI* c) -> const SkiaControlValues* {
        return &static_cast<SkiaControl<T>*>(c)->GetSkiaValues();
      }};
}

// Registers before every case, so the factory knows the names when CreateControl is called.
class DecoratedClassTest : public testing::TestWithParam<DecoratedClass> {
 protected:
  void SetUp() override { RegisterSkiaControls(); }
};

// Each name creates its class with its style owned by the new control, all
// values at their defaults, and a disabled control reports the disabled
// state to its style only where that style has state colours.
TEST_P(DecoratedClassTest, CreatesTheClassWithItsStyleAndDefaults) {
  const DecoratedClass& c = GetParam();
  // The test owns the created control and deletes it at the end of the case.
  std::unique_ptr<CControlUI> control(
      CControlFactory::GetInstance()->CreateControl(c.registered_name));
  ASSERT_NE(nullptr, control);
  // Stopping here keeps the static_casts in style_of, flags_of and values_of from acting on a
  // control of another class.
  ASSERT_TRUE(c.is_expected_class(control.get()));

  const ExtensionStyle* style = c.style_of(control.get());
  ASSERT_NE(nullptr, style);
  EXPECT_EQ(control.get(), style->GetOwner());
  // typeid compares exact dynamic types, so a kPlain case fails if the control holds a
  // ButtonExtensionStyle or any other derived style.
  const std::type_info& expected_style =
      c.style == StyleKind::kOption   ? typeid(OptionExtensionStyle)
      : c.style == StyleKind::kButton ? typeid(ButtonExtensionStyle)
                                      : typeid(ExtensionStyle);
  EXPECT_EQ(expected_style, typeid(*style));

  const SkiaControlValues& v = *c.values_of(control.get());
  // These are the untouched defaults: no shadow offset, an empty hollow rectangle, full opacity,
  // nothing pending to save, and no round rectangle.
  EXPECT_EQ((POINT{0, 0}), v.GetShadowOffset());
  EXPECT_EQ((RECT{0, 0, 0, 0}), v.GetHollowRect());
  EXPECT_EQ(1.0f, v.GetOpacity());
  EXPECT_EQ(0, v.GetPendingSaveLevel());
  EXPECT_FALSE(v.GetRoundRect().has_value());

  // After disabling, the UISTATE_DISABLED bit must show in the flags exactly when state_flags is
  // true. For example CEditExUI (true) reports it, and CLabelExUI (false) reports 0.
  control->SetEnabled(false);
  EXPECT_EQ(c.state_flags, (c.flags_of(control.get()) & UISTATE_DISABLED) != 0);
}

// Fifteen cases. In this table every kButton and kOption case has state_flags true and every
// kPlain case false. The name CList2ExUI builds the decorated CListUI.
INSTANTIATE_TEST_SUITE_P(
    Registry, DecoratedClassTest,
    testing::Values(
        Decorated<CControlUI>(L"CControlExUI", StyleKind::kPlain, false),
        Decorated<CEditUI>(L"CEditExUI", StyleKind::kButton, true),
        Decorated<CRichEditUI>(L"CRichEditExUI", StyleKind::kButton, true),
        Decorated<CHorizontalLayoutUI>(L"CHorizontalLayoutExUI", StyleKind::kButton, true),
        Decorated<CVerticalLayoutUI>(L"CVerticalLayoutExUI", StyleKind::kButton, true),
        Decorated<CContainerUI>(L"CContainerExUI", StyleKind::kPlain, false),
        Decorated<COptionUI>(L"COptionExUI", StyleKind::kOption, true),
        Decorated<CLabelUI>(L"CLabelExUI", StyleKind::kPlain, false),
        Decorated<CListHeaderUI>(L"CListHeaderExUI", StyleKind::kButton, true),
        Decorated<CComboUI>(L"CComboExUI", StyleKind::kButton, true),
        Decorated<CTextUI>(L"CTextExUI", StyleKind::kPlain, false),
        Decorated<CTabLayoutUI>(L"CTabLayoutExUI", StyleKind::kPlain, false),
        Decorated<CProgressUI>(L"CProgressExUI", StyleKind::kPlain, false),
        Decorated<CListUI>(L"CList2ExUI", StyleKind::kButton, true),
        Decorated<CListContainerElementUI>(L"CListContainerElementExUI", StyleKind::kButton,
                                           true)));

// ---- every element name in one layout, built in a window ----

constexpr wchar_t kEveryElement[] = LR"(
  <VerticalLayoutEx name="vl" roundcorner="4">
    <HorizontalLayoutEx name="hl" height="20" shadowblursize="3">
      <ControlEx name="ctl" opacity="0.5" />
      <ContainerEx name="cont" clipchild="true" />
    </HorizontalLayoutEx>
    <EditEx name="edit" height="20" bordersize="2" />
    <RichEditEx name="rich" height="20" hollowroundcorner="3" />
    <OptionEx name="opt" height="20" selectedbordercolor="#FF00FF00" />
    <LabelEx name="label" height="20" roundcorner="4" text="caption" />
    <ComboEx name="combo" height="20" hotbordercolor="#FFFF0000" />
    <TextEx name="text" height="20" gradientpos="0,0.5,1" />
    <TabLayoutEx name="tab" height="20" imgblur="1,1"><Control /></TabLayoutEx>
    <ProgressEx name="progress" height="20" shadowoffset="2,3" value="40" />
    <List2Ex name="list" height="60" bkblur="2,2">
      <ListHeaderEx name="header" height="20" roundrect="1,2,3,4" />
      <ListContainerElementEx name="element" height="20" hollowrect="1,1,5,5" />
    </List2Ex>
    <RoundButton name="round" height="20" roundcorner="6" dashphase="2" text="Go" />
    <ButtonPlus name="bplus" height="20" roundcorner="5" />
    <HorizontalLayoutPlus name="hplus" height="20" roundrect="8,8,0,0" />
    <VerticalLayoutPlus name="vplus" height="20" roundcorner="7" />
    <OptionPlus name="oplus" height="20" roundcorner="2" />
    <LabelPlus name="lplus" height="20" roundcorner="3" />
    <MYRing name="ring" width="20" height="20" angle="30" speed="100" />
  </VerticalLayoutEx>)";

// Pairs an element name in kEveryElement with a check run on the control found under that name.
struct ElementCase {
  const wchar_t* name;
  std::function<void(CControlUI*)> check;
};

// A non-fatal check, so a class mismatch is recorded and the caller still gets null back to ASSERT
// on or work around.
template <class T>
T* As(CControlUI* control) {
  T* typed = dynamic_cast<T*>(control);
  EXPECT_NE(nullptr, typed) << "not the expected class";
  return typed;
}

// On a mismatch, returns a static default-built SkiaControlValues. The following value comparison
// then fails instead of dereferencing null, and As has already logged the wrong class.
template <class T>
const SkiaControlValues& ValuesOf(CControlUI* control) {
  static const SkiaControlValues kNone;
  SkiaControl<T>* typed = As<SkiaControl<T>>(control);
  return typed ? typed->GetSkiaValues() : kNone;
}

// Returns -1 on a class mismatch, a corner no case expects, so the value check fails as well.
template <class T>
int GdiCorner(CControlUI* control) {
  GDIPlusControl<T>* typed = As<GDIPlusControl<T>>(control);
  return typed ? typed->GetRoundCorner() : -1;
}

// Each entry reads back the attribute that element set in the layout. For example, "hl" sets
// shadowblursize="3" and expects GetShadowBlurSize() to be 3.
const ElementCase kElements[] = {
    {L"vl", [](CControlUI* c) { EXPECT_EQ(4, ValuesOf<CVerticalLayoutUI>(c).GetRoundCorner()); }},
    {L"hl", [](CControlUI* c) { EXPECT_EQ(3, ValuesOf<CHorizontalLayoutUI>(c).GetShadowBlurSize()); }},
    {L"ctl", [](CControlUI* c) { EXPECT_EQ(0.5f, ValuesOf<CControlUI>(c).GetOpacity()); }},
    {L"cont", [](CControlUI* c) { EXPECT_TRUE(ValuesOf<CContainerUI>(c).IsClipChildren()); }},
    {L"edit", [](CControlUI* c) { EXPECT_EQ(2.0f, ValuesOf<CEditUI>(c).GetBorderSize()); }},
    {L"rich", [](CControlUI* c) { EXPECT_EQ(3, ValuesOf<CRichEditUI>(c).GetHollowRoundCorner()); }},
    {L"opt",
     [](CControlUI* c) {
       auto* option = As<SkiaControl<COptionUI>>(c);
       ASSERT_NE(nullptr, option);
       // The selected border colour lives on the option style, so the style is cast down first. An
       // ASSERT inside a lambda returns only from that lambda, not from the test.
       auto* style = dynamic_cast<const OptionExtensionStyle*>(option->GetStyle());
       ASSERT_NE(nullptr, style);
       EXPECT_EQ(0xFF00FF00u, style->GetSelectedBorderColor());
     }},
    {L"label",
     [](CControlUI* c) {
       EXPECT_EQ(4, ValuesOf<CLabelUI>(c).GetRoundCorner());
       EXPECT_EQ(L"caption", c->GetText());
     }},
    {L"combo",
     [](CControlUI* c) {
       auto* combo = As<SkiaControl<CComboUI>>(c);
       ASSERT_NE(nullptr, combo);
       auto* style = dynamic_cast<const ButtonExtensionStyle*>(combo->GetStyle());
       ASSERT_NE(nullptr, style);
       // hotbordercolor="#FFFF0000" reads back as the ARGB value 0xFFFF0000 in the hot slot of the
       // border colours.
       EXPECT_EQ(0xFFFF0000u, style->GetBorderColors().hot);
     }},
    {L"text",
     [](CControlUI* c) {
       // gradientpos="0,0.5,1" becomes three floats in the order written.
       EXPECT_EQ((std::vector<float>{0.0f, 0.5f, 1.0f}), ValuesOf<CTextUI>(c).GetGradientPositions());
     }},
    {L"tab", [](CControlUI* c) { EXPECT_EQ((BlurSigma{1, 1}), ValuesOf<CTabLayoutUI>(c).GetImageBlur()); }},
    {L"progress",
     [](CControlUI* c) {
       EXPECT_EQ((POINT{2, 3}), ValuesOf<CProgressUI>(c).GetShadowOffset());
       auto* progress = As<CProgressUI>(c);
       ASSERT_NE(nullptr, progress);
       EXPECT_EQ(40, progress->GetValue());
     }},
    {L"list",
     [](CControlUI* c) {
       EXPECT_EQ((BlurSigma{2, 2}), ValuesOf<CListUI>(c).GetBkBlur());
       auto* list = As<CListUI>(c);
       ASSERT_NE(nullptr, list);
       // The ListHeaderEx child becomes the list's header as a decorated control. The single
       // ListContainerElementEx is the one list item, so the header is not counted among the
       // items.
       EXPECT_NE(nullptr, dynamic_cast<SkiaControl<CListHeaderUI>*>(list->GetHeader()));
       EXPECT_EQ(1, list->GetListItemCount());
     }},
    {L"header", [](CControlUI* c) { EXPECT_EQ((RECT{1, 2, 3, 4}), ValuesOf<CListHeaderUI>(c).GetRoundRect()); }},
    {L"element",
     [](CControlUI* c) { EXPECT_EQ((RECT{1, 1, 5, 5}), ValuesOf<CListContainerElementUI>(c).GetHollowRect()); }},
    {L"round",
     [](CControlUI* c) {
       auto* button = As<CRoundButtonUI>(c);
       ASSERT_NE(nullptr, button);
       EXPECT_EQ(6, button->GetRoundCorner());
       EXPECT_EQ(2.0f, button->GetDashPhase());
       // The round button reports the class name "ButtonUI" and answers the "Button" interface
       // with itself.
       EXPECT_STREQ(L"ButtonUI", button->GetClass());
       EXPECT_EQ(button, button->GetInterface(L"Button"));
     }},
    {L"bplus", [](CControlUI* c) { EXPECT_EQ(5, GdiCorner<CButtonUI>(c)); }},
    {L"hplus",
     [](CControlUI* c) {
       auto* layout = As<GDIPlusControl<CHorizontalLayoutUI>>(c);
       ASSERT_NE(nullptr, layout);
       // roundrect="8,8,0,0" sets the per-corner rectangle while the single round corner stays 0.
       EXPECT_EQ((RECT{8, 8, 0, 0}), layout->GetRoundRect());
       EXPECT_EQ(0, layout->GetRoundCorner());
     }},
    {L"vplus", [](CControlUI* c) { EXPECT_EQ(7, GdiCorner<CVerticalLayoutUI>(c)); }},
    {L"oplus", [](CControlUI* c) { EXPECT_EQ(2, GdiCorner<COptionUI>(c)); }},
    {L"lplus", [](CControlUI* c) { EXPECT_EQ(3, GdiCorner<CLabelUI>(c)); }},
    {L"ring",
     [](CControlUI* c) {
       auto* ring = As<CMYRingUI>(c);
       ASSERT_NE(nullptr, ring);
       // angle="30" reads back as a step of 30 and speed="100" as an interval of 100.
       EXPECT_EQ(30, ring->GetStep());
       EXPECT_EQ(100, ring->GetInterval());
     }},
};

class EveryElementTest : public kit_test::KitWindowTest {};

TEST_F(EveryElementTest, LayoutBuildsEachElementAsItsClassWithItsAttributes) {
  Open(kEveryElement, 300, 600);
  for (const ElementCase& element : kElements) {
    // Tags any failure inside the check with the element's name.
    SCOPED_TRACE(cr_base::SysWideToUTF8(element.name));
    CControlUI* control = pm().FindControl(element.name);
    // A missing name ends the whole test here, before its check could run on null.
    ASSERT_NE(nullptr, control);
    element.check(control);
  }
}

// Registering again (a second start-up in the same process, or a test)
// replaces the entries with equal ones: the layout still builds the same.
TEST_F(EveryElementTest, RegisteringTwiceChangesNothing) {
  // Registers again on top of the registration already done, then expects the layout to build the
  // same classes.
  RegisterControlClasses();
  Open(kEveryElement, 300, 600);
  EXPECT_NE(nullptr, dynamic_cast<SkiaControl<CListUI>*>(pm().FindControl(L"list")));
  EXPECT_NE(nullptr, dynamic_cast<CMYRingUI*>(pm().FindControl(L"ring")));
}

}  // namespace
