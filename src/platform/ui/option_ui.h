#ifndef PLATFORM_UI_OPTION_UI_H_
#define PLATFORM_UI_OPTION_UI_H_

#include "platform/ui/button_ui.h"

// A button that stays selected: a check box on its own, a radio button in a
// "group". A click toggles an option without a group; in a group it selects
// the option (a selected one stays selected) and clears the others. Each
// change of the selection sends "selectchanged" from the option whose state
// changed, except that a group sends it once, from the option that became
// selected.
//
// Attributes (besides the button's): "group", "selected" ("true", any case),
// "selectedimage", "selectedhotimage", "selectedpushedimage",
// "selecteddisimage", "selectedforeimage", "selectedbkcolor",
// "selectedtextcolor". While selected these replace the button's state look
// (a selected state without its own image falls back to "selectedimage").
class COptionUI : public CButtonUI {
 public:
  COptionUI();
  ~COptionUI() override;

  const wchar_t* GetClass() const override;  // L"OptionUI"
  void* GetInterface(const CDuiString& name) override;  // L"Option"
  // Joins the group in the new manager once the control is in its tree.
  void SetManager(CPaintManagerUI* manager, CControlUI* parent, bool init = true) override;
  // Sends "click", then selects (in a group) or toggles the option.
  bool Activate() override;

  const CDuiString& GetGroup() const { return group_; }
  // Leaves the old group and joins the new one (empty: no group).
  void SetGroup(const CDuiString& group);
  bool IsSelected() const { return selected_; }
  // Sets the selection; selecting one of a group clears the others (they
  // send nothing). With `notify`, a change sends "selectchanged".
  virtual void Selected(bool selected, bool notify = true);

  const CDuiString& GetSelectedImage() const { return selected_image_; }
  void SetSelectedImage(const CDuiString& image);
  const CDuiString& GetSelectedHotImage() const { return selected_hot_image_; }
  void SetSelectedHotImage(const CDuiString& image);
  const CDuiString& GetSelectedPushedImage() const { return selected_pushed_image_; }
  void SetSelectedPushedImage(const CDuiString& image);
  const CDuiString& GetSelectedDisabledImage() const { return selected_disabled_image_; }
  void SetSelectedDisabledImage(const CDuiString& image);
  const CDuiString& GetSelectedForeImage() const { return selected_fore_image_; }
  void SetSelectedForeImage(const CDuiString& image);
  DWORD GetSelectedBkColor() const { return selected_bk_color_; }
  void SetSelectedBkColor(DWORD color);
  DWORD GetSelectedTextColor() const { return selected_text_color_; }
  void SetSelectedTextColor(DWORD color);

  void SetAttribute(const CDuiString& name, const CDuiString& value) override;
  void PaintBkColor(HDC hdc) override;
  void PaintStatusImage(HDC hdc) override;
  void PaintForeImage(HDC hdc) override;
  void PaintText(HDC hdc) override;

 private:
  // Clears the selection of the other members of the group.
  void ClearOthersInGroup();

  CDuiString group_;
  bool selected_ = false;
  CDuiString selected_image_;
  CDuiString selected_hot_image_;
  CDuiString selected_pushed_image_;
  CDuiString selected_disabled_image_;
  CDuiString selected_fore_image_;
  DWORD selected_bk_color_ = 0;
  DWORD selected_text_color_ = 0;
};

#endif  // PLATFORM_UI_OPTION_UI_H_
