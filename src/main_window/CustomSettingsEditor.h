#ifndef MAIN_WINDOW_CUSTOMSETTINGSEDITOR_H_
#define MAIN_WINDOW_CUSTOMSETTINGSEDITOR_H_

#include <functional>
#include <optional>
#include <vector>

#include "model/EditItemModel.h"
#include "model/OptionSetting.h"
#include "platform/base/weak_ptr.h"

class CContainerUI;
class EditItemUI;
class OptionSettingList;

// The custom settings editor: one EditItemUI row per schema entry, built
// into the window's row host ("edit_item_host"). It keeps the all-rows-valid
// state and tells the window when it changes, so that the window can enable
// its save button; on save it gives back every row's pair in row order.
//
//   editor_ = std::make_unique<CustomSettingsEditor>(host, &schema_entries_, &options_,
//       [this](bool all_valid) { save_button_->SetEnabled(all_valid); });
//   if (!editor_->HasRows()) editor_->BuildRows();
//   ...
//   editor_->MergeInto(&options_);  // then remember and send the list
//
// The host, the schema list and the option list belong to the window. The
// editor may go before or after the host: rows reach it through weak
// pointers and it forgets a host that is destroyed. UI thread only.
class CustomSettingsEditor {
 public:
  // Called with the all-rows-valid state after any row reported.
  using ValidityHandler = std::function<void(bool all_valid)>;

  CustomSettingsEditor(CContainerUI* host, std::vector<EditItemModel>* entries,
                       const OptionSettingList* options, ValidityHandler on_validity_changed);
  ~CustomSettingsEditor();
  CustomSettingsEditor(const CustomSettingsEditor&) = delete;
  CustomSettingsEditor& operator=(const CustomSettingsEditor&) = delete;

  // Whether the host holds rows already (rows are built once per run).
  bool HasRows() const;

  // Replaces the host's children with one row per schema entry, in schema
  // order. A remembered value (the option list's value for the entry's key,
  // when not empty) replaces the entry's default_value first, in the
  // window's copy. A quoted-string row whose starting text could not be sent
  // safely starts marked invalid, and the editor reports at once.
  void BuildRows();

  // A row's validity changed (the argument is not used): all rows are valid
  // when none carries the invalid mark. Stores that and tells the handler.
  void OnRowValidityChanged(bool valid);

  // Checks every row's text again and marks each row with the result (the
  // rows report as on an edit); the first invalid row, or null.
  EditItemUI* CheckAllRows();

  // nullopt until some row has reported, then the last all-rows state.
  std::optional<bool> all_rows_valid() const { return all_rows_valid_; }

  // Every row's pair (EditItemUI::GetPair), in row order; empty without a
  // host.
  std::vector<OptionSetting> GetPairs() const;
  // Applies every row's pair to `options` with Set, in row order: keys the
  // list holds keep their place, new keys are appended, and of two rows
  // with the same key the later one's value stays.
  void MergeInto(OptionSettingList* options) const;

  // The rows, in order.
  std::vector<EditItemUI*> Rows() const;

 private:
  void ForgetHost() { host_ = nullptr; }

  CContainerUI* host_;
  std::vector<EditItemModel>* entries_;
  const OptionSettingList* options_;
  ValidityHandler on_validity_changed_;
  std::optional<bool> all_rows_valid_;
  cr_base::WeakPtrFactory<CustomSettingsEditor> weak_factory_{this};
};

#endif  // MAIN_WINDOW_CUSTOMSETTINGSEDITOR_H_
