#ifndef MAIN_WINDOW_EDITITEMUI_H_
#define MAIN_WINDOW_EDITITEMUI_H_

#include <functional>
#include <string>

#include "custom_control/SkiaControl.h"
#include "model/EditItemModel.h"
#include "model/OptionSetting.h"
#include "platform/ui/horizontal_layout_ui.h"

// One row of the custom settings editor: the caption of a schema entry and
// a control for its value, an edit box (text rows), an on/off switch or a
// drop-down, chosen by the entry's type. A text row checks its text on
// every change and shows a refused text in red; GetPair gives back the key
// and the value text in the settings text's own form.
class EditItemUI : public CHorizontalLayoutUI {
 public:
  using ValidityCallback = std::function<void(bool valid)>;

  EditItemUI();
  ~EditItemUI() override;

  // Builds the row's controls for `entry`, starting from its default_value.
  // Call once, before the row joins a window.
  void InitFromEntry(const EditItemModel& entry);

  // Called after every change of the row's validity mark.
  void SetValidityCallback(ValidityCallback callback) {
    on_validity_changed_ = std::move(callback);
  }

  // Checks the edit's text (text rows) and marks the row with the result;
  // runs on every "textchanged" of the edit.
  void CheckRange();
  // Marks the row valid (normal border, white text) or invalid (red border
  // and text), then tells the validity callback.
  void SetValid(bool valid);
  // Whether the row carries the invalid mark (its border colour).
  bool IsMarkedInvalid() const;
  // Whether the edit's current text is acceptable; true for rows without
  // an edit.
  bool HasValidText() const;

  // The key and the value text: a text row's text (inside double quotes
  // for a quoted-string entry), "True"/"False" for a switch, the selected
  // choice's value for a drop-down. A drop-down without a selection and a
  // row of an unknown type give back their starting value.
  OptionSetting GetPair() const;

  const EditItemModel& entry() const { return entry_; }
  CLabelUI* caption_label() const { return caption_label_; }
  SkiaControl<CRichEditUI>* value_edit() const { return value_edit_; }
  SkiaControl<COptionUI>* value_switch() const { return value_switch_; }
  SkiaControl<CComboUI>* value_drop_down() const { return value_drop_down_; }
  // The range label of a text row with a range, else null.
  CLabelUI* range_label() const { return range_label_; }

 private:
  std::unique_ptr<CControlUI> MakeTextCell();
  std::unique_ptr<CControlUI> MakeSwitchCell();
  std::unique_ptr<CControlUI> MakeDropDownCell();

  // A copy, so the row does not depend on the lifetime of the schema list.
  EditItemModel entry_;
  // The value the row started from (the entry's default_value at build).
  std::wstring starting_value_;
  // Children of this row (or of its value cell), owned by the tree.
  CLabelUI* caption_label_ = nullptr;
  SkiaControl<CRichEditUI>* value_edit_ = nullptr;
  CLabelUI* range_label_ = nullptr;
  SkiaControl<COptionUI>* value_switch_ = nullptr;
  SkiaControl<CComboUI>* value_drop_down_ = nullptr;
  ValidityCallback on_validity_changed_;
};

#endif  // MAIN_WINDOW_EDITITEMUI_H_
