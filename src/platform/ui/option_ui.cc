/*
 * COptionUI turns a button into a control with a persistent selected state, which it shares with
 * the other members of a named group held by the paint manager. SetManager and SetGroup keep that
 * membership in step with the manager's option groups. Selected updates the flag and the button's
 * UISTATE_SELECTED bit, unselects the group's other members through ClearOthersInGroup, repaints
 * and notifies. Activate calls Selected after a successful click. Each paint override first tries
 * the selected look and falls back to the button's own painting when no selected value is set or
 * drawing fails.
 */
#include "platform/ui/option_ui.h"

#include "platform/ui/attribute_util.h"
#include "platform/ui/paint_manager.h"
#include "platform/ui/render_engine.h"

COptionUI::COptionUI() = default;

// The base destructor makes the manager forget the option, groups included.
COptionUI::~COptionUI() = default;

const wchar_t* COptionUI::GetClass() const {
  return L"OptionUI";
}

void* COptionUI::GetInterface(const CDuiString& name) {
  if (name == L"Option")
    return this;
  return CButtonUI::GetInterface(name);
}

void COptionUI::SetManager(CPaintManagerUI* manager, CControlUI* parent, bool init) {
  // Leaves the group of the manager held so far. Staying with the same manager keeps the
  // membership, and AddOptionGroup ignores a repeat join.
  if (manager_ && manager_ != manager && !group_.empty())
    manager_->RemoveOptionGroup(group_, this);
  CButtonUI::SetManager(manager, parent, init);
  // Only a control taking its place in a tree joins: the manager also holds
  // removed controls until they are destroyed, without init.
  if (init && manager_ && !group_.empty()) {
    manager_->AddOptionGroup(group_, this);
    // Of the options a layout marks selected, the last one keeps it.
    if (selected_)
      ClearOthersInGroup();
  }
}

bool COptionUI::Activate() {
  if (!CButtonUI::Activate())
    return false;
  // Without a group a click toggles the option. In a group, clicking an option that is already
  // selected passes true again, which Selected ignores, so nothing is sent.
  Selected(group_.empty() ? !selected_ : true);
  return true;
}

void COptionUI::SetGroup(const CDuiString& group) {
  // Setting the same group does nothing, so the option keeps its place in the group's array and
  // the others keep their selection.
  if (group == group_)
    return;
  if (manager_ && !group_.empty())
    manager_->RemoveOptionGroup(group_, this);
  group_ = group;
  if (manager_ && !group_.empty()) {
    manager_->AddOptionGroup(group_, this);
    // Joining while selected unselects the group's others: if A is selected in "g" and a selected
    // B then joins "g", A is cleared.
    if (selected_)
      ClearOthersInGroup();
  }
}

void COptionUI::Selected(bool selected, bool notify) {
  // A repeated value returns here, so it neither repaints, notifies nor clears the group.
  if (selected == selected_)
    return;
  selected_ = selected;
  if (selected)
    button_state_ |= UISTATE_SELECTED;
  else
    button_state_ &= ~UISTATE_SELECTED;
  // Runs after selected_ is set. The others are cleared with notify false, so only this option
  // sends "selectchanged".
  if (selected && manager_ && !group_.empty())
    ClearOthersInGroup();
  Invalidate();
  if (notify && manager_)
    manager_->SendNotify(this, DUI_MSGTYPE_SELECTCHANGED);
}

void COptionUI::ClearOthersInGroup() {
  // A missing or emptied group comes back as null.
  CStdPtrArray* members = manager_->GetOptionGroup(group_);
  if (!members)
    return;
  for (int i = 0; i < members->GetSize(); ++i) {
    auto* control = static_cast<CControlUI*>(members->GetAt(i));
    // Members are stored as controls; one that gives no "Option" interface yields null and is
    // skipped.
    auto* option = static_cast<COptionUI*>(control->GetInterface(L"Option"));
    if (option && option != this && option->IsSelected())
      option->Selected(false, false);
  }
}

void COptionUI::SetSelectedImage(const CDuiString& image) {
  selected_image_ = image;
  Invalidate();
}

void COptionUI::SetSelectedHotImage(const CDuiString& image) {
  selected_hot_image_ = image;
  Invalidate();
}

void COptionUI::SetSelectedPushedImage(const CDuiString& image) {
  selected_pushed_image_ = image;
  Invalidate();
}

void COptionUI::SetSelectedDisabledImage(const CDuiString& image) {
  selected_disabled_image_ = image;
  Invalidate();
}

void COptionUI::SetSelectedForeImage(const CDuiString& image) {
  selected_fore_image_ = image;
  Invalidate();
}

void COptionUI::SetSelectedBkColor(DWORD color) {
  selected_bk_color_ = color;
  Invalidate();
}

void COptionUI::SetSelectedTextColor(DWORD color) {
  selected_text_color_ = color;
  Invalidate();
}

void COptionUI::SetAttribute(const CDuiString& name, const CDuiString& value) {
  if (name == L"group") {
    SetGroup(value);
  } else if (name == L"selected") {
    // Layouts write "true" or "True"; building a layout notifies nobody.
    Selected(ui::ParseBool(value), false);
  } else if (name == L"selectedimage") {
    SetSelectedImage(value);
  } else if (name == L"selectedhotimage") {
    SetSelectedHotImage(value);
  } else if (name == L"selectedpushedimage") {
    SetSelectedPushedImage(value);
  } else if (name == L"selecteddisimage" || name == L"selecteddisabledimage") {
    SetSelectedDisabledImage(value);
  } else if (name == L"selectedforeimage") {
    SetSelectedForeImage(value);
  } else if (name == L"selectedbkcolor") {
    SetSelectedBkColor(CRenderEngine::ParseColor(value));
  } else if (name == L"selectedtextcolor") {
    SetSelectedTextColor(CRenderEngine::ParseColor(value));
  } else {
    CButtonUI::SetAttribute(name, value);
  }
}

void COptionUI::PaintBkColor(HDC hdc) {
  // A zero colour counts as unset and falls back to the button's background.
  if (selected_ && selected_bk_color_ != 0)
    CRenderEngine::DrawColor(hdc, rc_paint_, GetAdjustColor(selected_bk_color_));
  else
    CButtonUI::PaintBkColor(hdc);
}

void COptionUI::PaintStatusImage(HDC hdc) {
  // When DrawStateImage reports that it drew nothing, the button's own state images are painted
  // instead.
  if (selected_ && DrawStateImage(hdc, selected_disabled_image_, selected_pushed_image_,
                                  selected_hot_image_, CDuiString(), selected_image_)) {
    return;
  }
  CButtonUI::PaintStatusImage(hdc);
}

void COptionUI::PaintForeImage(HDC hdc) {
  // The fore image falls back the same way when it is empty or fails to draw.
  if (selected_ && !selected_fore_image_.empty() && DrawImage(hdc, selected_fore_image_))
    return;
  CButtonUI::PaintForeImage(hdc);
}

void COptionUI::PaintText(HDC hdc) {
  // A disabled selected option, or one with no selected text colour (zero), keeps the button's
  // text painting.
  if (selected_ && selected_text_color_ != 0 && IsEnabled())
    DrawLabelText(hdc, text_, selected_text_color_, PickStateFont());
  else
    CButtonUI::PaintText(hdc);
}
