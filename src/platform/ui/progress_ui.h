#ifndef PLATFORM_UI_PROGRESS_UI_H_
#define PLATFORM_UI_PROGRESS_UI_H_

#include "platform/ui/label_ui.h"

// A bar that fills with a value between a minimum and a maximum: from the
// left ("hor" true, the default) or from the bottom. The filled part is
// drawn with the fore colour and the fore image ("forecolor", "foreimage"),
// the rest shows the background; a text is drawn over both.
//
// Attributes (besides the label's): "min", "max", "value", "hor".
class CProgressUI : public CLabelUI {
 public:
  CProgressUI();
  ~CProgressUI() override;

  const wchar_t* GetClass() const override;  // L"ProgressUI"
  void* GetInterface(const CDuiString& name) override;  // L"Progress"

  bool IsHorizontal() const { return horizontal_; }
  void SetHorizontal(bool horizontal = true);
  int GetMinValue() const { return min_; }
  void SetMinValue(int min);
  int GetMaxValue() const { return max_; }
  void SetMaxValue(int max);
  int GetValue() const { return value_; }
  // Kept within the range when painted; the value itself is stored as given.
  void SetValue(int value);

  // The part of the position that shows the value.
  RECT GetFilledRect() const;

  void SetAttribute(const CDuiString& name, const CDuiString& value) override;
  void PaintForeColor(HDC hdc) override;
  void PaintForeImage(HDC hdc) override;

 private:
  bool horizontal_ = true;
  int min_ = 0;
  int max_ = 100;
  int value_ = 0;
};

#endif  // PLATFORM_UI_PROGRESS_UI_H_
