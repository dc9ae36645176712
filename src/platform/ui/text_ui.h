#ifndef PLATFORM_UI_TEXT_UI_H_
#define PLATFORM_UI_TEXT_UI_H_

#include "platform/ui/label_ui.h"

// A block of text: a label that wraps at words and starts at the top left.
// Without a fixed height it asks for the height of its wrapped text.
class CTextUI : public CLabelUI {
 public:
  CTextUI();
  ~CTextUI() override;

  const wchar_t* GetClass() const override;  // L"TextUI"
  void* GetInterface(const CDuiString& name) override;  // L"Text"
};

#endif  // PLATFORM_UI_TEXT_UI_H_
