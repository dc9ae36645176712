/*
 * Tests CreateObservable, which picks a wrapper type from the class name a control reports,
 * keeping that choice only when the control really is of the matching class. Each case builds a
 * control, wraps it, and checks three things: the wrapper's exact type, that it points back at the
 * same control, and how many log lines were written. A LogCollector gathers those lines for the
 * duration of the case. Named lets a control report any class name, so the name and the real class
 * can be made to disagree.
 */
#include "custom_control/CreateObservable.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "custom_control/observable_util.h"
#include "observable_test_util.h"
#include "platform/ui/combo_ui.h"
#include "platform/ui/container_ui.h"
#include "platform/ui/list_ui.h"

namespace observable_util {
namespace {

// A control of class Base that calls itself `class_name`.
template <class Base>
class Named : public Base {
 public:
  // The name is copied into a wstring, so GetClass stays valid for the control's whole life,
  // independent of the caller's literal.
  explicit Named(const wchar_t* class_name) : class_name_(class_name) {}
  const wchar_t* GetClass() const override { return class_name_.c_str(); }

 private:
  std::wstring class_name_;
};

// A control of the system's own that keeps its host class's name.
class OwnButton : public CButtonUI {};

// One row: a label for printing, a factory for the control, the wrapper type expected, and whether
// a log line is expected.
struct CreateCase {
  const char* label;
  std::function<CControlUI*()> make;
  std::type_index expected;
  bool logged;  // the control names a class it is not
};

void PrintTo(const CreateCase& c, std::ostream* os) { *os << c.label; }

// Each call makes a new control, which the test takes ownership of.
template <class T>
std::function<CControlUI*()> Make() {
  return [] { return new T; };
}
template <class Base>
std::function<CControlUI*()> MakeNamed(const wchar_t* class_name) {
  return [class_name] { return new Named<Base>(class_name); };
}

class CreateObservableTest : public testing::TestWithParam<CreateCase> {};

TEST_P(CreateObservableTest, WrapsByClassNameCheckedAgainstTheRealClass) {
  observable_test::LogCollector log;
  // The wrapper is declared after the control, so it is destroyed first and never outlives the
  // control it refers to.
  std::unique_ptr<CControlUI> control(GetParam().make());
  std::unique_ptr<ObservableControl> observable = CreateObservable(control.get());
  ASSERT_NE(nullptr, observable);
  // The comparison is on the exact dynamic type, so a subclass of the expected wrapper would not
  // pass.
  EXPECT_EQ(GetParam().expected, std::type_index(typeid(*observable)));
  EXPECT_EQ(control.get(), observable->GetControl());
  // Only a name the real class does not match writes a line. An unknown or differently-cased name
  // falls back to ObservableControl without logging.
  EXPECT_EQ(GetParam().logged ? 1u : 0u, log.lines().size());
}

// The last argument names each generated test after its label, for example a test ending in
// /FakeButton.
INSTANTIATE_TEST_SUITE_P(
    Classes, CreateObservableTest,
    testing::Values(
        CreateCase{"Button", Make<CButtonUI>(), typeid(ObservableButton), false},
        CreateCase{"Edit", Make<CEditUI>(), typeid(ObservableEdit), false},
        CreateCase{"RichEdit", Make<CRichEditUI>(), typeid(ObservableRichEdit), false},
        CreateCase{"Label", Make<CLabelUI>(), typeid(ObservableLabel), false},
        CreateCase{"Option", Make<COptionUI>(), typeid(ObservableOption), false},
        CreateCase{"Combo", Make<CComboUI>(), typeid(ObservableCombo), false},
        CreateCase{"ComboBox", Make<CComboBoxUI>(), typeid(ObservableComboBox), false},
        CreateCase{"ListEx", Make<CListExUI>(), typeid(ObservableList), false},
        CreateCase{"TabLayout", Make<CTabLayoutUI>(), typeid(ObservableTab), false},
        CreateCase{"GifAnim", Make<CGifAnimUI>(), typeid(ObservableGifAnim), false},
        CreateCase{"RollText", Make<CRollTextUI>(), typeid(ObservableRollText), false},
        // Classes outside the table.
        CreateCase{"List", Make<CListUI>(), typeid(ObservableControl), false},
        CreateCase{"Container", Make<CContainerUI>(), typeid(ObservableControl), false},
        CreateCase{"Control", Make<CControlUI>(), typeid(ObservableControl), false},
        // An own class keeping its host class's name.
        CreateCase{"OwnButton", Make<OwnButton>(), typeid(ObservableButton), false},
        // "ListExUI" is taken as it comes, whatever the control is.
        CreateCase{"AnyListEx", MakeNamed<CControlUI>(L"ListExUI"), typeid(ObservableList), false},
        // Names compare with their case.
        CreateCase{"LowerCase", MakeNamed<CButtonUI>(L"buttonui"), typeid(ObservableControl),
                   false},
        CreateCase{"NoName", MakeNamed<CButtonUI>(L""), typeid(ObservableControl), false},
        // A name the control does not live up to.
        CreateCase{"FakeButton", MakeNamed<CControlUI>(L"ButtonUI"), typeid(ObservableControl),
                   true},
        CreateCase{"LabelAsOption", MakeNamed<CLabelUI>(L"OptionUI"), typeid(ObservableControl),
                   true},
        CreateCase{"ComboAsComboBox", MakeNamed<CComboUI>(L"ComboBoxUI"),
                   typeid(ObservableControl), true}),
    [](const testing::TestParamInfo<CreateCase>& info) { return info.param.label; });

// Both functions answer null for a null control instead of building or looking up a wrapper.
TEST(CreateObservableNullTest, NoControlNoWrapper) {
  EXPECT_EQ(nullptr, CreateObservable(nullptr));
  EXPECT_EQ(nullptr, GetObservable(nullptr));
}

}  // namespace
}  // namespace observable_util
