#include "platform/ui/text_ui.h"

CTextUI::CTextUI() {
  text_style_ = DT_WORDBREAK;
}

CTextUI::~CTextUI() = default;

const wchar_t* CTextUI::GetClass() const {
  return L"TextUI";
}

void* CTextUI::GetInterface(const CDuiString& name) {
  if (name == L"Text")
    return this;
  return CLabelUI::GetInterface(name);
}
