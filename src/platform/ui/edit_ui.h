#ifndef PLATFORM_UI_EDIT_UI_H_
#define PLATFORM_UI_EDIT_UI_H_

#include "platform/ui/text_entry_ui.h"

// A single-line text entry (see CTextEntryUI for what it does). Its limit
// is 255 characters until "maxchar" sets another.
class CEditUI : public CTextEntryUI {
 public:
  static constexpr int kDefaultMaxChar = 255;

  CEditUI();
  ~CEditUI() override;

  const wchar_t* GetClass() const override;              // L"EditUI"
  void* GetInterface(const CDuiString& name) override;  // L"Edit"
  // "multiline" and "wantreturn" do not apply: the edit keeps one line.
  void SetAttribute(const CDuiString& name, const CDuiString& value) override;
};

#endif  // PLATFORM_UI_EDIT_UI_H_
