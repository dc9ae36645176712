#ifndef PLATFORM_UI_RICH_EDIT_UI_H_
#define PLATFORM_UI_RICH_EDIT_UI_H_

#include "platform/ui/text_entry_ui.h"

// A text entry (see CTextEntryUI) that can also hold several lines. It is
// single-line until "multiline" is set, so an entry made in code without
// that attribute never takes a line break; multi-line it wraps at the width
// unless "autohscroll" is set, follows the caret in both directions, and
// takes Return as a line break with "wantreturn" (else Return sends
// "return"). "inset" (l,t,r,b at 100 %) is room kept free inside the border,
// added to the text padding. Its limit is 32767 characters until "maxchar"
// sets another.
class CRichEditUI : public CTextEntryUI {
 public:
  static constexpr int kDefaultMaxChar = 32767;

  CRichEditUI();
  ~CRichEditUI() override;

  const wchar_t* GetClass() const override;              // L"RichEditUI"
  void* GetInterface(const CDuiString& name) override;  // L"RichEdit"

  bool IsMultiLine() const { return IsMultiline(); }
  void SetMultiLine(bool multiline) { SetMultiline(multiline); }
  bool IsWantReturn() const { return CTextEntryUI::IsWantReturn(); }
  void SetWantReturn(bool want_return) { CTextEntryUI::SetWantReturn(want_return); }
  RECT GetInset() const;  // scaled
  void SetInset(RECT inset);  // at 100 %

  void SetAttribute(const CDuiString& name, const CDuiString& value) override;

 protected:
  RECT GetTextRect() const override;

 private:
  RECT rc_inset_;  // at 100 %
};

#endif  // PLATFORM_UI_RICH_EDIT_UI_H_
