#ifndef PLATFORM_UI_DPI_H_
#define PLATFORM_UI_DPI_H_

#include "platform/ui/ui_types.h"

// The DPI of one window and the scaling of layout sizes with it. Sizes in
// layouts are pixels at 96 DPI (100 %); Scale turns them into device pixels
// and ScaleBack turns device pixels into layout pixels. Both round half away
// from zero, so a value and its negative scale symmetrically.
class CDPI {
 public:
  static constexpr int kDefaultDPI = 96;

  CDPI();

  int GetDPI() const { return dpi_; }
  // The scale in percent: DPI * 100 / 96, rounded (96 -> 100, 120 -> 125,
  // 144 -> 150, 192 -> 200).
  int GetScale() const { return scale_; }
  // Sets the DPI; 0 or less means the default (96).
  void SetScale(UINT dpi);

  int Scale(int value) const;
  RECT Scale(const RECT& rc) const;
  SIZE Scale(const SIZE& size) const;
  POINT Scale(const POINT& pt) const;
  int ScaleBack(int value) const;
  RECT ScaleBack(const RECT& rc) const;
  SIZE ScaleBack(const SIZE& size) const;
  POINT ScaleBack(const POINT& pt) const;

  // The DPI a monitor reports (the display query of monitor.h, with its test
  // override); 96 when it cannot be asked.
  static int GetDPIOfMonitor(HMONITOR monitor);
  // The DPI of the first display.
  static int GetMainMonitorDPI();

 private:
  int dpi_ = kDefaultDPI;
  int scale_ = 100;
};

#endif  // PLATFORM_UI_DPI_H_
