#ifndef CUSTOM_CONTROL_EXTENSIONSTYLE_H_
#define CUSTOM_CONTROL_EXTENSIONSTYLE_H_

#include "platform/ui/ui_types.h"

class CControlUI;

// The state colours of a decorated control: for the host control's current
// button-state flags (UISTATE_DISABLED, UISTATE_PUSHED, UISTATE_HOT), which
// shadow, border and second background colour replace the plain ones. This
// plain style has none: every getter answers 0 and every attribute is
// ignored. The control owns its style and gives it every attribute it does
// not consume itself, before the host class sees it.
class ExtensionStyle {
 public:
  // `owner`: the control that owns this style (not owned).
  explicit ExtensionStyle(CControlUI* owner);
  virtual ~ExtensionStyle();
  ExtensionStyle(const ExtensionStyle&) = delete;
  ExtensionStyle& operator=(const ExtensionStyle&) = delete;

  virtual void SetAttribute(const CDuiString& name, const CDuiString& value);
  // 0 means "no state colour": the caller uses its plain colour (for the
  // second background colour, 0 means no gradient).
  virtual DWORD GetStateShadowColor(UINT flags) const;
  virtual DWORD GetStateBorderColor(UINT flags) const;
  virtual DWORD GetStateBkColor2(UINT flags) const;

  CControlUI* GetOwner() const { return owner_; }

 private:
  CControlUI* const owner_;
};

#endif  // CUSTOM_CONTROL_EXTENSIONSTYLE_H_
