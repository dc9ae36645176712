/*
 * Builds one settings row per schema entry inside a host container and keeps the editor's
 * all-rows-valid state. BuildRows must run before the rows can report or be read. Each row reports
 * its validity through a weak pointer to OnRowValidityChanged, which rereads every row's invalid
 * mark and forwards the result. When the host is destroyed, a destroy handler clears host_, so
 * every later call sees no rows.
 */
#include "main_window/CustomSettingsEditor.h"

#include <memory>
#include <utility>

#include "custom_control/observable_util.h"
#include "main_window/EditItemStyle.h"
#include "main_window/EditItemUI.h"
#include "model/OptionSettingList.h"
#include "platform/ui/container_ui.h"

namespace style = edit_item_style;

CustomSettingsEditor::CustomSettingsEditor(CContainerUI* host,
                                           std::vector<EditItemModel>* entries,
                                           const OptionSettingList* options,
                                           ValidityHandler on_validity_changed)
    : host_(host),
      entries_(entries),
      options_(options),
      on_validity_changed_(std::move(on_validity_changed)) {
  if (!host_)
    return;
  if (observable_util::ObservableControl* observable = observable_util::GetObservable(host_)) {
    // The weak pointer is null when the editor went first, so the handler then does nothing.
    observable->AddDestroyHandler([weak = weak_factory_.GetWeakPtr()] {
      if (weak)
        weak->ForgetHost();
    });
  }
}

CustomSettingsEditor::~CustomSettingsEditor() = default;

bool CustomSettingsEditor::HasRows() const {
  return host_ && host_->GetCount() > 0;
}

void CustomSettingsEditor::BuildRows() {
  if (!host_)
    return;
  // The host is emptied even when there are no entries, leaving no rows.
  host_->RemoveAll();
  if (!entries_)
    return;
  bool any_invalid = false;
  for (EditItemModel& entry : *entries_) {
    if (options_) {
      std::wstring remembered = options_->Find(entry.key);
      // An empty remembered value keeps the schema's default.
      if (!remembered.empty())
        entry.default_value = std::move(remembered);
    }
    auto row = std::make_unique<EditItemUI>();
    row->InitFromEntry(entry);
    // Only quoted strings are checked from the start: a remembered text that
    // would break out of its quotes must not be sent back unseen. Numbers
    // out of range are shown as they are until the user edits them.
    if (entry.is_string && !row->HasValidText()) {
      row->SetValid(false);
      any_invalid = true;
    }
    row->SetValidityCallback([weak = weak_factory_.GetWeakPtr()](bool valid) {
      if (weak)
        weak->OnRowValidityChanged(valid);
    });
    EditItemUI* added = row.get();
    // If the host refuses the row, the unique_ptr deletes it; ownership passes only after a
    // successful Add.
    if (!host_->Add(added))
      continue;
    row.release();
    // Styles are looked up in the window, so they apply once the row is in it.
    if (CControlUI* option = added->value_switch()) {
      option->SetAttribute(L"style", style::kSwitchStyle);
    } else if (CControlUI* combo = added->value_drop_down()) {
      combo->SetAttribute(L"style", style::kDropDownStyle);
      combo->SetAttribute(L"dropbox", style::kDropBoxAttributes);
    }
  }
  // Reported once, after every row is in the host, so the handler sees the whole set.
  if (any_invalid)
    OnRowValidityChanged(false);
}

void CustomSettingsEditor::OnRowValidityChanged(bool /*valid*/) {
  bool all_valid = true;
  // Recomputed from every row's mark rather than counted from reports; with no rows the result is
  // true.
  for (const EditItemUI* row : Rows())
    all_valid = all_valid && !row->IsMarkedInvalid();
  all_rows_valid_ = all_valid;
  if (on_validity_changed_)
    on_validity_changed_(all_valid);
}

EditItemUI* CustomSettingsEditor::CheckAllRows() {
  EditItemUI* first_invalid = nullptr;
  for (EditItemUI* row : Rows()) {
    // Every row is checked, even after the first invalid one, so that all the marks are current.
    row->CheckRange();
    if (!first_invalid && row->IsMarkedInvalid())
      first_invalid = row;
  }
  return first_invalid;
}

std::vector<EditItemUI*> CustomSettingsEditor::Rows() const {
  std::vector<EditItemUI*> rows;
  if (!host_)
    return rows;
  for (int i = 0; i < host_->GetCount(); ++i) {
    // Children that are not EditItemUI are skipped, so indices in the result can differ from host
    // indices.
    if (auto* row = dynamic_cast<EditItemUI*>(host_->GetItemAt(i)))
      rows.push_back(row);
  }
  return rows;
}

std::vector<OptionSetting> CustomSettingsEditor::GetPairs() const {
  std::vector<OptionSetting> pairs;
  for (const EditItemUI* row : Rows())
    pairs.push_back(row->GetPair());
  return pairs;
}

void CustomSettingsEditor::MergeInto(OptionSettingList* options) const {
  if (!options)
    return;
  // Set runs in row order, so of two rows with the same key, the later one wins.
  for (const OptionSetting& pair : GetPairs())
    options->Set(pair);
}
