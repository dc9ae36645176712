#ifndef MAIN_WINDOW_BVWINDOWBASE_H_
#define MAIN_WINDOW_BVWINDOWBASE_H_

#include <memory>
#include <string>

#include "platform/ui/window_impl_base.h"

// A layout window that follows the DPI of the monitor it sits on, up to
// kMaxDPI: the DPI is picked when the window is initialised and again on
// every WM_DPICHANGED, the min-max answers are the layout's limits scaled to
// that DPI, and the drop shadow is swapped for the image drawn for it
// ("bgshadw.png" becomes "bgshadw@150.png" at 150 %) when the skin has one.
class BvWindowBase : public WindowImplBase {
 public:
  // Beyond 200 % the layout's images and shadows have no variants.
  static constexpr int kMaxDPI = 192;

  BvWindowBase();
  ~BvWindowBase() override;

  LRESULT HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam) override;
  void InitWindow() override;

  // The DPI last applied to the paint manager.
  int current_dpi() const { return current_dpi_; }

  // The shadow image name for `scale_percent`: every "." of `name` becomes
  // "@<percent>." unless the scale is 100.
  static std::wstring ShadowImageForScale(const std::wstring& name,
                                          int scale_percent);

 protected:
  // After a DPI change has been applied; nothing here.
  virtual void OnDpiChanged(int dpi);

 private:
  // The layout's shadow settings at 100 %.
  struct ShadowTemplate {
    int size = 0;
    RECT corner;
    std::wstring image;
  };

  LRESULT OnDpiChangedMessage(WPARAM wparam, LPARAM lparam);
  LRESULT OnMinMaxInfo(LPARAM lparam);
  void ApplyShadowForDPI();

  std::unique_ptr<ShadowTemplate> shadow_template_;
  bool skip_next_min_max_query_ = false;
  int current_dpi_ = 96;
};

#endif  // MAIN_WINDOW_BVWINDOWBASE_H_
