#ifndef PLATFORM_UI_GIF_ANIM_UI_H_
#define PLATFORM_UI_GIF_ANIM_UI_H_

#include "platform/ui/control_timer.h"
#include "platform/ui/control_ui.h"

// A frame animation. The background image ("bkimage", any image text) is a
// strip of equally wide frames side by side; the control shows one frame at
// a time, stretched over its position (or the image text's "dest"), and
// steps to the next on a timer of the paint manager. A still image is a
// strip of one frame and never starts the timer. Animated GIF files are not
// decoded: a layout gives the frames as a PNG or SVG strip.
//
// Attributes (besides the control's): "frames" (the number of frames; when
// absent, a strip as many times wider than high as it has square frames),
// "interval" (milliseconds per frame, at least 10; 100 by default),
// "autoplay" (true by default: play once the control is in a window).
// Hidden controls pause and go on when shown again.
class CGifAnimUI : public CControlUI {
 public:
  static constexpr UINT kFrameTimerId = 0x4F1F;

  CGifAnimUI();
  ~CGifAnimUI() override;

  const wchar_t* GetClass() const override;  // L"GifAnimUI"
  void* GetInterface(const CDuiString& name) override;  // L"GifAnim"
  void DoInit() override;
  void SetBkImage(const CDuiString& image) override;
  void SetVisible(bool visible = true) override;
  void SetInternVisible(bool visible = true) override;
  void DoEvent(TEventUI& event) override;
  void SetAttribute(const CDuiString& name, const CDuiString& value) override;
  void PaintBkImage(HDC hdc) override;

  // Starts (or goes on with) the animation.
  void PlayGif();
  // Stops at the current frame.
  void PauseGif();
  // Stops and goes back to the first frame.
  void StopGif();
  bool IsPlaying() const { return playing_; }

  // The number of frames of the strip; 0 while the image is not known (no
  // paint manager, missing image).
  int GetFrameCount();
  int GetCurrentFrame() const { return frame_; }
  UINT GetInterval() const { return timer_.interval(); }
  void SetInterval(UINT ms);
  bool IsAutoPlay() const { return auto_play_; }
  void SetAutoPlay(bool value);

 private:
  // Width and height of the whole strip in pixels at 100 %; false when the
  // image cannot be loaded.
  bool GetStripSize(SIZE* size);
  int FramesOf(SIZE strip) const;
  // Runs the timer while playing, shown and with frames to step through.
  void UpdateTimer();

  ui::ControlTimer timer_{this, kFrameTimerId, 100};
  int frames_attribute_ = 0;  // 0 = from the strip's shape
  int frame_ = 0;
  bool auto_play_ = true;
  bool playing_ = false;
};

#endif  // PLATFORM_UI_GIF_ANIM_UI_H_
