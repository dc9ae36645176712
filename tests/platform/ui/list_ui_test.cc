/*
 * Checks a list built with a header and four items, among them a container item and a disabled
 * label item. Items are indexed apart from the header. Clicks and arrow keys move the selection
 * and send ITEMSELECT with the new and previous index. Item backgrounds follow normal, hot and
 * selected state, and removal renumbers the items while keeping the selection on the same item.
 */
#include "platform/ui/list_ui.h"

#include <gtest/gtest.h>

#include "controls_test_util.h"

namespace {

using controls_test::ControlsTest;

class ListTest : public ControlsTest {
 protected:
  void SetUp() override {
    Build(LR"(
      <VerticalLayout inset="10,10,10,10">
        <List name="list" itembkcolor="#FF101010" itemhotbkcolor="#FF202020"
              itemselectedbkcolor="#FF0000C0" itemtextpadding="4,3,4,3">
          <ListHeader height="20"><Label text="Name" /></ListHeader>
          <ListLabelElement name="i0" text="zero" userdata="0" />
          <ListLabelElement name="i1" text="one" userdata="1" selected="true" />
          <ListContainerElement name="i2" height="24">
            <Label name="i2_label" text="two" />
          </ListContainerElement>
          <ListLabelElement name="i3" text="three" enabled="false" />
        </List>
      </VerticalLayout>)");
    list_ = Find<CListUI>(L"list");
  }

  // Reaches an item's list interface through GetInterface; the result is not checked, so only
  // names of list items may be passed.
  IListItemUI* Item(const wchar_t* name) {
    return static_cast<IListItemUI*>(Find(name)->GetInterface(L"ListItem"));
  }

  CListUI* list_ = nullptr;
};

TEST_F(ListTest, ItemsAreIndexedBelowTheHeader) {
  ASSERT_NE(nullptr, list_->GetHeader());
  EXPECT_EQ(4, list_->GetListItemCount());
  EXPECT_EQ(Find(L"i0"), list_->GetListItemAt(0));
  EXPECT_EQ(2, Item(L"i2")->GetIndex());
  EXPECT_EQ(list_, Item(L"i0")->GetOwner());
  EXPECT_EQ(1, list_->GetCurSel()) << "from the \"selected\" attribute";

  // Laid out one under the other, the header first; a label item is one line
  // of the font plus its padding high.
  const RECT header = list_->GetHeader()->GetPos();
  const RECT i0 = Find(L"i0")->GetPos();
  const RECT i2 = Find(L"i2")->GetPos();
  EXPECT_EQ(header.bottom, i0.top);
  EXPECT_EQ(20, header.bottom - header.top);
  EXPECT_EQ(24, i2.bottom - i2.top);
  // The item text padding puts 3 pixels above and 3 below the line, hence more than 6.
  EXPECT_GT(i0.bottom - i0.top, 6);
}

TEST_F(ListTest, ClickSelectsAndNotifies) {
  Click(Find(L"i0"));
  EXPECT_EQ(0, list_->GetCurSel());
  EXPECT_TRUE(Item(L"i0")->IsSelected());
  EXPECT_FALSE(Item(L"i1")->IsSelected());
  auto selects = recorder_.Of(DUI_MSGTYPE_ITEMSELECT);
  ASSERT_EQ(1u, selects.size());
  EXPECT_EQ(list_, selects[0].sender);
  EXPECT_EQ(0u, selects[0].wparam);
  // wparam carries the new index 0, and lparam the previous one, 1, which the attribute set.
  EXPECT_EQ(1, selects[0].lparam);
  EXPECT_EQ(1u, recorder_.Of(DUI_MSGTYPE_ITEMCLICK).size());

  // A press on a child of a container item selects the item.
  Click(Find(L"i2_label"));
  EXPECT_EQ(2, list_->GetCurSel());

  Click(Find(L"i3"));
  // The count of 2 is the selections of i0 and of i2; the press on i3 added none.
  EXPECT_EQ(2, list_->GetCurSel()) << "a disabled item is not selected";
  EXPECT_EQ(2u, recorder_.Of(DUI_MSGTYPE_ITEMSELECT).size());
}

TEST_F(ListTest, ArrowKeysMoveTheSelection) {
  Click(Find(L"i0"));
  ASSERT_EQ(list_, pm_.GetFocus());
  Key(VK_DOWN);
  EXPECT_EQ(1, list_->GetCurSel());
  Key(VK_END);
  // End stops at index 2 because item 3 is disabled; Up at index 0 stays there.
  EXPECT_EQ(2, list_->GetCurSel()) << "the last item is disabled";
  Key(VK_HOME);
  EXPECT_EQ(0, list_->GetCurSel());
  Key(VK_UP);
  EXPECT_EQ(0, list_->GetCurSel());
}

TEST_F(ListTest, ItemBackgroundFollowsState) {
  const RECT i0 = Find(L"i0")->GetPos();
  const RECT i1 = Find(L"i1")->GetPos();
  EXPECT_EQ(0xFF101010u, Pixel(i0.left + 1, i0.top + 1));
  EXPECT_EQ(0xFF0000C0u, Pixel(i1.left + 1, i1.top + 1));
  MoveTo(POINT{i0.left + 2, i0.top + 2});
  EXPECT_EQ(0xFF202020u, Pixel(i0.left + 1, i0.top + 1));
}

TEST_F(ListTest, RemovingItemsKeepsIndexesAndSelection) {
  ASSERT_TRUE(list_->RemoveAt(0));
  EXPECT_EQ(3, list_->GetListItemCount());
  EXPECT_EQ(0, Item(L"i1")->GetIndex());
  // Removing index 0 shifts every later index down by one, and the selection follows "one" from 1
  // to 0.
  EXPECT_EQ(0, list_->GetCurSel()) << "still on \"one\"";
  EXPECT_NE(nullptr, list_->GetHeader());

  list_->RemoveAll();
  EXPECT_EQ(0, list_->GetListItemCount());
  EXPECT_EQ(-1, list_->GetCurSel());
  EXPECT_NE(nullptr, list_->GetHeader()) << "the header stays";
  EXPECT_FALSE(list_->SelectItem(0));
}

}  // namespace
