// A modal subtree of the paint manager (a confirmation popup over a page):
// while it is shown nothing beneath takes presses, the wheel, hover, keys,
// focus or shortcuts, an open list beneath closes, and what lies inside,
// its own drop-down included, works as usual.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "controls_test_util.h"
#include "core_test_util.h"
#include "platform/ui/combo_ui.h"
#include "platform/ui/container_ui.h"

namespace {

// A scrolling page with a button (shortcut U) and a combo, and over it a
// popup with three buttons and a combo of its own.
constexpr wchar_t kLayout[] =
    L"<VerticalLayout name='page' vscrollbar='true'>"
    L"<TestButton name='under' height='40' shortcut='U'/>"
    L"<Combo name='combo' height='30'><ListLabelElement text='a' height='20'/>"
    L"<ListLabelElement text='b' height='20'/></Combo>"
    L"<Control height='600'/>"
    L"<VerticalLayout name='popup' float='true' pos='150,10,290,190' visible='false'>"
    L"<TestButton name='close' height='30'/><TestButton name='cancel' height='30'/>"
    L"<TestButton name='ok' height='30' shortcut='O'/>"
    L"<Combo name='inner' height='30'><ListLabelElement text='x' height='20'/>"
    L"<ListLabelElement text='y' height='20'/></Combo>"
    L"</VerticalLayout></VerticalLayout>";

class ModalTest : public controls_test::ControlsTest {
 protected:
  void SetUp() override {
    core_test::RegisterTestControls();
    Build(kLayout);
    page_ = Find<CContainerUI>(L"page");
    popup_ = Find(L"popup");
    under_ = Find(L"under");
  }
  void TearDown() override { SDL_SetModState(KMOD_NONE); }

  // Shows the popup and makes it modal, with "cancel" as its Esc button.
  void ShowPopup() {
    popup_->SetVisible(true);
    pm_.PaintDirty();
    pm_.BeginModal(popup_, Find(L"cancel"));
  }

  std::vector<std::wstring> ClickedNames() const {
    std::vector<std::wstring> names;
    for (const auto& n : recorder_.Of(DUI_MSGTYPE_CLICK))
      names.push_back(n.sender->GetName());
    return names;
  }
  void Wheel(POINT pt) { Send(WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(pt.x, pt.y)); }

  CContainerUI* page_ = nullptr;
  CControlUI* popup_ = nullptr;
  CControlUI* under_ = nullptr;
};

TEST_F(ModalTest, NothingBeneathTakesThePointerWhileItIsShown) {
  ShowPopup();
  EXPECT_EQ(popup_, pm_.GetModal());
  Click(under_);
  EXPECT_EQ(nullptr, pm_.GetHover());
  EXPECT_EQ(0u, (under_->GetButtonState() & UISTATE_HOT));
  // The wheel over the page, or passed up from inside the popup, scrolls
  // nothing.
  Wheel(CenterOf(under_));
  Wheel(CenterOf(Find(L"ok")));
  EXPECT_EQ(0, page_->GetScrollPos().cy);
  Click(Find(L"ok"));
  EXPECT_EQ(std::vector<std::wstring>{L"ok"}, ClickedNames());

  // Hidden, it holds nothing back even before EndModal.
  popup_->SetVisible(false);
  EXPECT_EQ(nullptr, pm_.GetModal());
  pm_.EndModal();
  Click(under_);
  Wheel(CenterOf(under_));
  EXPECT_EQ((std::vector<std::wstring>{L"ok", L"under"}), ClickedNames());
  EXPECT_GT(page_->GetScrollPos().cy, 0);
}

TEST_F(ModalTest, TheKeyboardStaysInsideAndReturnsAfterwards) {
  Click(under_);
  ASSERT_EQ(under_, pm_.GetFocus());
  ShowPopup();
  // The focus moved to the popup's first stop; Tab and Shift+Tab cycle
  // inside it and the page's stops are never reached.
  EXPECT_EQ(Find(L"close"), pm_.GetFocus());
  const wchar_t* forward[] = {L"cancel", L"ok", L"inner", L"close", L"cancel"};
  for (const wchar_t* name : forward) {
    Key(VK_TAB);
    EXPECT_EQ(Find(name), pm_.GetFocus()) << std::string(name, name + wcslen(name));
  }
  SDL_SetModState(KMOD_SHIFT);
  Key(VK_TAB);
  Key(VK_TAB);
  SDL_SetModState(KMOD_NONE);
  EXPECT_EQ(Find(L"inner"), pm_.GetFocus());
  Key(VK_TAB);
  Key(VK_TAB);
  EXPECT_EQ(Find(L"cancel"), pm_.GetFocus());

  // Neither a click beneath, nor a direct request, nor a shortcut of a
  // control beneath takes the focus or acts.
  Click(under_);
  pm_.SetFocus(under_);
  Send(WM_SYSKEYDOWN, 'U', 0);
  EXPECT_EQ(Find(L"cancel"), pm_.GetFocus());
  EXPECT_TRUE(ClickedNames().size() == 1 && ClickedNames()[0] == L"under")
      << "only the click before the popup";

  // Enter and Space act on the focused button, a shortcut inside works,
  // Esc acts as the cancel button.
  Key(VK_TAB);
  Key(VK_RETURN);
  Key(VK_SPACE);
  Send(WM_SYSKEYDOWN, 'O', 0);
  Key(VK_ESCAPE);
  EXPECT_EQ((std::vector<std::wstring>{L"under", L"ok", L"ok", L"ok", L"cancel"}),
            ClickedNames());

  popup_->SetVisible(false);
  pm_.EndModal();
  EXPECT_EQ(under_, pm_.GetFocus()) << "the focus goes back where it was";
  Key(VK_ESCAPE);
  Send(WM_SYSKEYDOWN, 'U', 0);
  EXPECT_EQ(L"under", ClickedNames().back());
}

TEST_F(ModalTest, AListOpenBeneathClosesAndTheModalsOwnListWorks) {
  auto* combo = Find<CComboUI>(L"combo");
  Click(combo);
  ASSERT_TRUE(combo->IsDropped());
  ShowPopup();
  EXPECT_FALSE(combo->IsDropped());
  // Keys meant for the list beneath reach nothing.
  Key(VK_DOWN);
  Key(VK_RETURN);
  EXPECT_EQ(-1, combo->GetCurSel());
  Click(combo);
  EXPECT_FALSE(combo->IsDropped());

  auto* inner = Find<CComboUI>(L"inner");
  Click(inner);
  ASSERT_TRUE(inner->IsDropped());
  Click(inner->GetItemAt(1));
  EXPECT_FALSE(inner->IsDropped());
  EXPECT_EQ(1, inner->GetCurSel());
  Key(VK_UP);
  EXPECT_EQ(0, inner->GetCurSel());
}

}  // namespace
