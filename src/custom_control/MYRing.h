#ifndef CUSTOM_CONTROL_MYRING_H_
#define CUSTOM_CONTROL_MYRING_H_

#include <cairo.h>

#include <memory>

#include "platform/ui/label_ui.h"

// The busy indicator (element MYRing): a label whose background image turns
// about its centre, one step per tick of a host timer.
//
// Attributes (exact case): "bkimage" (SetBkImage, also passed to the host),
// "angle" (the step in degrees per tick, also passed to the host), "speed"
// (the timer period in milliseconds, kept here only).
//
// The timer runs from the first successful image load (or from becoming
// visible with an image loaded) until the control is hidden or destroyed.
// Each tick: an angle above 359 goes back to 0, then the step is added, so
// the angles after the ticks are step, 2 x step, ... 360, step ... A
// negative step turns the other way and keeps decreasing.
class CMYRingUI : public CLabelUI {
 public:
  static constexpr UINT kTimerId = 101;
  static constexpr int kDefaultStep = 18;
  static constexpr int kDefaultInterval = 50;

  CMYRingUI();
  // Stops the timer and releases the image, then runs the host destructor.
  ~CMYRingUI() override;

  const wchar_t* GetClass() const override;  // L"MYRing"
  // This control for exactly L"MYRing", else the label's answer.
  void* GetInterface(const CDuiString& name) override;

  // A new text replaces the host's background image text, drops the loaded
  // image (the next load reads the new one) and repaints; the same text
  // again changes nothing. A running timer keeps running.
  void SetBkImage(const CDuiString& image) override;
  // Starts the timer when shown and stops it when hidden, if an image is
  // loaded and the control has a paint manager.
  void SetInternVisible(bool visible = true) override;
  void DoEvent(TEventUI& event) override;
  void SetAttribute(const CDuiString& name, const CDuiString& value) override;

  // Loads the background image into an own 32-bit premultiplied copy when
  // none is loaded, and then starts the timer. False (no image, no timer)
  // when the image text cannot be resolved; the next call tries again.
  bool EnsureImage();

  float GetAngle() const { return angle_; }
  int GetStep() const { return step_; }
  int GetInterval() const { return interval_; }
  // The loaded image, null when none is loaded.
  cairo_surface_t* GetImage() const { return image_.get(); }

 private:
  struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const;
  };

  void StartTimer();
  void StopTimer();

  float angle_ = 0.0f;
  int step_ = kDefaultStep;
  int interval_ = kDefaultInterval;
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> image_;
};

#endif  // CUSTOM_CONTROL_MYRING_H_
