/*
 * A single-line text entry: a CTextEntryUI that starts with a 255-character limit, answers to
 * "Edit" and ignores multi-line attributes.
 */
#include "platform/ui/edit_ui.h"

CEditUI::CEditUI() : CTextEntryUI(kDefaultMaxChar) {}

CEditUI::~CEditUI() = default;

const wchar_t* CEditUI::GetClass() const {
  return L"EditUI";
}

void* CEditUI::GetInterface(const CDuiString& name) {
  if (name == L"Edit")
    return this;
  return CTextEntryUI::GetInterface(name);
}

void CEditUI::SetAttribute(const CDuiString& name, const CDuiString& value) {
  if (name == L"multiline" || name == L"wantreturn")
    return;
  CTextEntryUI::SetAttribute(name, value);
}
