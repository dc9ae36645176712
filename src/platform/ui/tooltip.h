#ifndef PLATFORM_UI_TOOLTIP_H_
#define PLATFORM_UI_TOOLTIP_H_

#include <memory>
#include <string>

#include "platform/ui/ui_types.h"

class CControlUI;
class CPaintManagerUI;

namespace ui {

// The hover tooltip of one paint manager. When the pointer rests on a
// control for kDelayMs (a host timer) and that control, or the nearest of
// its parents that has one, has a "tooltip" text, the text shows near the
// pointer (below it, above when there is no room) and inside the window, in
// a dark box with light text in the default font, wrapped at the control's
// tooltip width ("tooltipwidth", 300 by default). Leaving the control hides
// it; a press, the wheel or a key hides it until the pointer reaches another
// control. It is drawn as an overlay that takes no input.
class Tooltip {
 public:
  static constexpr UINT kDelayMs = 500;
  static constexpr UINT kTimerId = 0x7470;

  explicit Tooltip(CPaintManagerUI* manager);
  ~Tooltip();
  Tooltip(const Tooltip&) = delete;
  Tooltip& operator=(const Tooltip&) = delete;

  // The paint manager hands each mouse and key message over after routing
  // it (the hover is up to date).
  void OnInput(UINT msg);
  void Hide();

  bool IsShown() const;
  std::wstring GetText() const;
  RECT GetPos() const;  // client pixels, valid while shown

 private:
  class View;
  void OnTimer();

  CPaintManagerUI* manager_;
  std::unique_ptr<View> view_;
  // The control the pointer was on at the last move: compared, never used.
  const CControlUI* hover_ = nullptr;
};

}  // namespace ui

#endif  // PLATFORM_UI_TOOLTIP_H_
