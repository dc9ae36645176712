// Where the custom settings editor lives in the window: its rows are built
// into "edit_item_host" the first time the custom mode is chosen, they report
// their validity through OnEditorValidityChanged, and their key-value pairs,
// in row order, are merged into the option list when the custom mode is
// saved.

#include "main_window/CustomSettingsEditor.h"
#include "main_window/MainWindow.h"
#include "platform/ui/vertical_layout_ui.h"

void MainWindow::BuildEditorRows() {
  if (!edit_item_host_)
    return;
  if (!editor_) {
    editor_ = std::make_unique<CustomSettingsEditor>(
        edit_item_host_, &schema_entries_, option_list_.get(),
        [this](bool all_rows_valid) { OnEditorValidityChanged(all_rows_valid); });
  }
  if (!editor_->HasRows())
    editor_->BuildRows();
}

std::vector<OptionSetting> MainWindow::EditorPairs() const {
  return editor_ ? editor_->GetPairs() : std::vector<OptionSetting>();
}

const EditItemUI* MainWindow::FirstInvalidEditorRow() {
  return editor_ ? editor_->CheckAllRows() : nullptr;
}
