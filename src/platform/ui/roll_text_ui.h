#ifndef PLATFORM_UI_ROLL_TEXT_UI_H_
#define PLATFORM_UI_ROLL_TEXT_UI_H_

#include "platform/ui/control_timer.h"
#include "platform/ui/label_ui.h"

// A label whose text scrolls sideways on a timer of the paint manager, like
// a news ticker: it leaves at one edge and comes back at the other, without
// a jump. It scrolls only while the text is wider than the space for it.
//
// Attributes (besides the label's): "rolldirection" ("left", the default,
// or "right"), "rollstep" (pixels per step at 100 %, default 1),
// "rollinterval" (milliseconds per step, at least 10; default 30),
// "autoroll" (true by default: roll once the control is in a window).
class CRollTextUI : public CLabelUI {
 public:
  static constexpr UINT kRollTimerId = 0x4F2F;
  enum Direction { kRollLeft = 0, kRollRight = 1 };

  CRollTextUI();
  ~CRollTextUI() override;

  const wchar_t* GetClass() const override;  // L"RollTextUI"
  void* GetInterface(const CDuiString& name) override;  // L"RollText"
  void DoInit() override;
  void SetText(const CDuiString& text) override;
  void SetPos(RECT rc, bool need_invalidate = true) override;
  void SetVisible(bool visible = true) override;
  void SetInternVisible(bool visible = true) override;
  void DoEvent(TEventUI& event) override;
  void SetAttribute(const CDuiString& name, const CDuiString& value) override;
  void PaintText(HDC hdc) override;

  // Starts rolling (from where the text stands) in `direction`.
  void BeginRoll(Direction direction = kRollLeft);
  // Stops and puts the text back at its start.
  void EndRoll();
  bool IsRolling() const { return rolling_; }
  Direction GetDirection() const { return direction_; }
  // How far the text has moved, in pixels (0 at the start).
  int GetOffset() const { return offset_; }

 private:
  // The width of the text on one line, and the width of the space for it
  // (the position minus the padding), in pixels.
  int GetTextWidth();
  int GetSpaceWidth() const;
  // Runs the timer while rolling, shown and too wide for the space; back at
  // the start when it stops.
  void UpdateTimer();

  ui::ControlTimer timer_{this, kRollTimerId, 30};
  Direction direction_ = kRollLeft;
  int step_ = 1;  // at 100 %
  bool auto_roll_ = true;
  bool rolling_ = false;
  int offset_ = 0;
};

#endif  // PLATFORM_UI_ROLL_TEXT_UI_H_
