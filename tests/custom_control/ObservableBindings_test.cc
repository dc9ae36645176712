/*
 * Tests BindClick and BindGroupSelect on a window holding a button, a label and four options in
 * the group "server_group". BindClick must call its handler on every click and replace an earlier
 * handler bound to the same name. BindGroupSelect must bind every option of the group and report
 * each change of selection with the option that became selected. Any binding that cannot be made
 * returns false and writes exactly one log line, counted through LogCollector.
 */
#include "custom_control/ObservableBindings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "custom_control/observable_util.h"
#include "observable_test_util.h"

namespace observable_util {
namespace {

constexpr wchar_t kLayout[] = LR"(
  <VerticalLayout inset='10,10,10,10' childpadding='4'>
    <Button name='save_button' height='24' text='Save' />
    <Label name='caption' height='20' text='Caption' />
    <HorizontalLayout height='24' childpadding='4'>
      <Option name='mode1' group='server_group' selected='true' />
      <Option name='mode2' group='server_group' />
      <Option name='mode3' group='server_group' />
      <Option name='mode4' group='server_group' />
    </HorizontalLayout>
  </VerticalLayout>)";

class ObservableBindingsTest : public observable_test::ObservableWindowTest {
 protected:
  void SetUp() override {
    ObservableWindowTest::SetUp();
    Open(kLayout);
  }
};

TEST_F(ObservableBindingsTest, BindClickRunsTheHandlerOnEveryClick) {
  int first = 0;
  int second = 0;
  ASSERT_TRUE(BindClick(&pm(), L"save_button", [&first] { ++first; }));
  Click(Find(L"save_button"));
  Click(Find(L"save_button"));
  EXPECT_EQ(2, first);
  ASSERT_TRUE(BindClick(&pm(), L"save_button", [&second] { ++second; }));
  Click(Find(L"save_button"));
  EXPECT_EQ(2, first) << "binding again replaces the handler";
  EXPECT_EQ(1, second);
}

// What cannot be bound is left alone with one log line.
struct UnboundCase {
  const char* label;
  const wchar_t* name;
  bool with_manager;
};

class ObservableUnboundTest : public ObservableBindingsTest,
                              public testing::WithParamInterface<UnboundCase> {};

TEST_P(ObservableUnboundTest, BindClickRefusesWithOneLogLine) {
  observable_test::LogCollector log;
  // A null manager makes even an existing button's name unbindable.
  CPaintManagerUI* manager = GetParam().with_manager ? &pm() : nullptr;
  // The handler fails the test if it is ever called.
  EXPECT_FALSE(BindClick(manager, GetParam().name, [] { ADD_FAILURE(); }));
  EXPECT_EQ(1u, log.lines().size());
  // Clicking the label after the refusal must not reach the refused handler.
  Click(Find(L"caption"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ObservableUnboundTest,
    testing::Values(UnboundCase{"MissingName", L"no_such_button", true},
                    UnboundCase{"EmptyName", L"", true},
                    UnboundCase{"NotAButton", L"caption", true},
                    UnboundCase{"NoManager", L"save_button", false}),
    [](const testing::TestParamInfo<UnboundCase>& info) { return info.param.label; });

// Every option of the group is bound; each change of selection calls the
// handler with the option that became selected.
TEST_F(ObservableBindingsTest, BindGroupSelectCallsTheHandlerWithTheSelectedOption) {
  std::vector<std::wstring> selected;
  ASSERT_TRUE(BindGroupSelect(&pm(), L"server_group", [&selected](COptionUI* option) {
    // The " (cleared)" suffix would show if the handler were called for the option losing its
    // selection.
    selected.push_back(option->GetName() + (option->IsSelected() ? L"" : L" (cleared)"));
  }));
  for (const wchar_t* name : {L"mode2", L"mode3", L"mode4", L"mode1", L"mode1"})
    Click(Find(name));
  // Each change notifies the option that became selected; clicking the
  // selected option again changes nothing.
  EXPECT_EQ((std::vector<std::wstring>{L"mode2", L"mode3", L"mode4", L"mode1"}), selected);
}

TEST_F(ObservableBindingsTest, BindGroupSelectWithoutTheGroupBindsNothing) {
  observable_test::LogCollector log;
  // An unknown group and a null manager each refuse and log once, two lines in all.
  EXPECT_FALSE(BindGroupSelect(&pm(), L"no_group", [](COptionUI*) { ADD_FAILURE(); }));
  EXPECT_FALSE(BindGroupSelect(nullptr, L"server_group", [](COptionUI*) { ADD_FAILURE(); }));
  EXPECT_EQ(2u, log.lines().size());
  // Clicking an option of the group must call neither refused handler.
  Click(Find(L"mode3"));
}

}  // namespace
}  // namespace observable_util
