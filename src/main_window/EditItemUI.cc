/*
 * Builds one settings row: a caption plus a value cell chosen by the entry's type, either a text
 * edit with an optional range label, a switch, or a drop-down. InitFromEntry must come first,
 * since the cell pointers stay null until it runs. Validity is shown through the border colour,
 * which IsMarkedInvalid reads back as the mark. GetPair turns whichever cell exists back into a
 * key-value pair, falling back to the starting value.
 */
#include "main_window/EditItemUI.h"

#include <algorithm>
#include <utility>

#include "custom_control/observable_util.h"
#include "main_window/ComboEx.h"
#include "main_window/EditItemStyle.h"
#include "main_window/EditItemValidation.h"
#include "main_window/HorizontalLayout.h"
#include "main_window/Label.h"
#include "main_window/OptionEx.h"
#include "main_window/RichEditEx.h"
#include "model/EditItemType.h"
#include "platform/ui/list_ui.h"
#include "platform/ui/render_engine.h"
#include "platform/ui/ui_defines.h"

namespace style = edit_item_style;
using view_builder::BuildIf;

namespace {

constexpr wchar_t kTrue[] = L"True";
constexpr wchar_t kFalse[] = L"False";

bool IsType(const EditItemModel& entry, EditItemType type) {
  return entry.type == static_cast<int>(type);
}

}  // namespace

EditItemUI::EditItemUI() = default;

EditItemUI::~EditItemUI() = default;

void EditItemUI::InitFromEntry(const EditItemModel& entry) {
  entry_ = entry;
  // Kept as GetPair's fallback, used for a type with no value cell or a drop-down with nothing
  // selected.
  starting_value_ = entry.default_value;

  std::unique_ptr<CLabelUI> caption = view_builder::Label(entry_.name).Create();
  caption->SetTextColor(style::kCaptionTextColor);
  caption_label_ = caption.get();

  std::unique_ptr<CControlUI> value_cell;
  if (IsType(entry_, EditItemType::Text))
    value_cell = MakeTextCell();
  else if (IsType(entry_, EditItemType::Switch))
    value_cell = MakeSwitchCell();
  else if (IsType(entry_, EditItemType::DropDown))
    value_cell = MakeDropDownCell();

  SetFixedWidth(style::kRowWidth);
  SetFixedHeight(style::kRowHeight);
  SetBorderColor(CRenderEngine::ParseColor(style::kRowBorderColorText));
  SetAttribute(L"bordersize", L"1");
  SetChildVAlign(DT_VCENTER);
  SetInset(RECT{style::kRowSideInset, 0, style::kRowSideInset, 0});
  SetBkColor(CRenderEngine::ParseColor(style::kRowBkColorText));
  // If Add fails, the unique_ptr deletes the control.
  if (Add(caption.get()))
    caption.release();
  if (value_cell && Add(value_cell.get()))
    value_cell.release();
}

std::unique_ptr<CControlUI> EditItemUI::MakeTextCell() {
  std::wstring text = entry_.default_value;
  // Every quote is removed for display and GetPair adds back one pair, so a default of "abc" shows
  // abc and is returned as "abc" in quotes.
  if (entry_.is_string)
    std::erase(text, L'"');
  std::unique_ptr<SkiaControl<CRichEditUI>> edit = view_builder::RichEditEx(text).Create();
  edit->SetFixedHeight(style::kEditHeight);
  edit->SetAttribute(L"textcolor", L"#FFFFFFFF");
  edit->SetInset(RECT{0, 0, 0, 0});
  edit->SetAttribute(L"autohscroll", L"true");
  if (auto* observable = dynamic_cast<observable_util::ObservableRichEdit*>(
          observable_util::GetObservable(edit.get()))) {
    // Each text change runs the check again, so the row reports validity on every edit.
    observable->OnTextChanged([this](TNotifyUI&) { CheckRange(); });
  }
  value_edit_ = edit.get();

  // Without an allowed range, no label is made and range_label_ stays null.
  std::unique_ptr<CControlUI> range = BuildIf(!entry_.allowed_range.empty(), [this] {
    std::unique_ptr<CLabelUI> label =
        view_builder::Label(style::kRangePrefix + entry_.allowed_range).Create();
    label->SetTextColor(style::kRangeTextColor);
    label->SetFont(style::kRangeFont);
    label->SetFixedWidth(style::kRangeWidth);
    label->SetAttribute(L"endellipsis", L"true");
    range_label_ = label.get();
    return std::unique_ptr<CControlUI>(std::move(label));
  });

  std::unique_ptr<CHorizontalLayoutUI> cell =
      view_builder::HorizontalLayout(std::move(edit), std::move(range)).Create();
  cell->SetFixedHeight(style::kRowHeight);
  cell->SetChildVAlign(DT_VCENTER);
  return cell;
}

std::unique_ptr<CControlUI> EditItemUI::MakeSwitchCell() {
  std::unique_ptr<SkiaControl<COptionUI>> option = view_builder::OptionEx().Create();
  option->SetAttribute(L"selected", entry_.default_value);
  value_switch_ = option.get();
  return option;
}

std::unique_ptr<CControlUI> EditItemUI::MakeDropDownCell() {
  std::unique_ptr<SkiaControl<CComboUI>> combo = view_builder::ComboEx().Create();
  combo->SetAttribute(L"textcolor", L"#FFFFFFFF");
  combo->SetAttribute(L"normalimage", style::kDropNormalImage);
  combo->SetAttribute(L"pushedimage", style::kDropPushedImage);
  // Stays -1 when no choice carries the default value, leaving the combo with no selection.
  int selected = -1;
  for (const EditDropItem& choice : entry_.drop_values) {
    auto item = std::make_unique<CListLabelElementUI>();
    item->SetFixedWidth(style::kDropItemWidth);
    item->SetText(choice.name);
    item->SetUserData(choice.value);
    if (!combo->Add(item.get()))
      continue;
    item.release();
    // The last matching choice wins when several carry the value.
    if (choice.value == entry_.default_value)
      selected = combo->GetCount() - 1;
  }
  if (selected >= 0)
    combo->SelectItem(selected, false, false);
  value_drop_down_ = combo.get();
  return combo;
}

void EditItemUI::CheckRange() {
  // Switch and drop-down rows have no text, so this never changes their validity.
  if (!value_edit_)
    return;
  SetValid(HasValidText());
}

bool EditItemUI::HasValidText() const {
  // A row without a text edit always counts as valid.
  return !value_edit_ || edit_item_validation::IsValidRowText(entry_, value_edit_->GetText());
}

void EditItemUI::SetValid(bool valid) {
  const DWORD border =
      valid ? CRenderEngine::ParseColor(style::kRowBorderColorText) : style::kInvalidColor;
  SetBorderColor(border);
  if (value_edit_)
    value_edit_->SetTextColor(valid ? style::kEditTextColor : style::kInvalidColor);
  if (on_validity_changed_)
    on_validity_changed_(valid);
}

bool EditItemUI::IsMarkedInvalid() const {
  // Compares against the exact invalid colour, so any code that sets that border colour also marks
  // the row invalid.
  return GetBorderColor() == style::kInvalidColor;
}

OptionSetting EditItemUI::GetPair() const {
  OptionSetting pair{entry_.key, starting_value_};
  if (value_edit_) {
    pair.value = value_edit_->GetText();
    if (entry_.is_string)
      pair.value = L"\"" + pair.value + L"\"";
  } else if (value_switch_) {
    pair.value = value_switch_->IsSelected() ? kTrue : kFalse;
  } else if (value_drop_down_) {
    // When nothing is selected and GetItemAt returns null, the starting value stays.
    if (const CControlUI* item = value_drop_down_->GetItemAt(value_drop_down_->GetCurSel()))
      pair.value = item->GetUserData();
  }
  return pair;
}
