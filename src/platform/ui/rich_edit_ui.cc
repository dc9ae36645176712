/*
 * Adapts CTextEntryUI to the rich-edit attribute names. "multiline" and "wantreturn" map onto the
 * entry's own settings, four more names are taken without effect, and "inset" is stored at 100 %
 * and scaled on each read, so it shrinks the entry's text rectangle on every side at any DPI.
 */
#include "platform/ui/rich_edit_ui.h"

#include "platform/ui/attribute_util.h"

CRichEditUI::CRichEditUI() : CTextEntryUI(kDefaultMaxChar) {}

CRichEditUI::~CRichEditUI() = default;

const wchar_t* CRichEditUI::GetClass() const {
  return L"RichEditUI";
}

void* CRichEditUI::GetInterface(const CDuiString& name) {
  if (name == L"RichEdit")
    return this;
  return CTextEntryUI::GetInterface(name);
}

RECT CRichEditUI::GetInset() const {
  return ScaleValue(rc_inset_);
}

void CRichEditUI::SetInset(RECT inset) {
  rc_inset_ = inset;
  Invalidate();
}

void CRichEditUI::SetAttribute(const CDuiString& name, const CDuiString& value) {
  if (name == L"multiline") {
    SetMultiLine(ui::ParseBool(value));
  } else if (name == L"wantreturn") {
    SetWantReturn(ui::ParseBool(value));
  } else if (name == L"wantctrlreturn" || name == L"wanttab" || name == L"autovscroll" ||
             name == L"rich") {
    // Accepted: Ctrl+Return and Tab keep their usual meaning, a multi-line
    // entry always follows the caret, and the text is plain.
  } else if (name == L"inset") {
    SetInset(ui::ParseRect(value));
  } else {
    CTextEntryUI::SetAttribute(name, value);
  }
}

// The scaled inset comes off the entry's rectangle; at 200 % an inset of 4,2,4,2 takes 8 pixels
// from left and right and 4 from top and bottom.
RECT CRichEditUI::GetTextRect() const {
  RECT rc = CTextEntryUI::GetTextRect();
  const RECT inset = GetInset();
  rc.left += inset.left;
  rc.top += inset.top;
  rc.right -= inset.right;
  rc.bottom -= inset.bottom;
  return rc;
}
