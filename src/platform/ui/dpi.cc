/*
 * Converts sizes between layout pixels at 96 DPI and device pixels for one window. SetScale
 * settles the DPI and derives a percent scale once, and every Scale and ScaleBack overload goes
 * through the integer versions, which multiply in 64 bits and then round. The monitor queries fall
 * back to 96 when the display reports nothing usable.
 */
#include "platform/ui/dpi.h"

#include <cstdint>

#include "platform/ui/monitor.h"

namespace {

// numerator / denominator rounded half away from zero (denominator > 0).
int DivideRounded(int64_t numerator, int64_t denominator) {
  // For 150 / 100 the half is 50, so the result is (150 + 50) / 100 = 2 and -150 gives -2. With an
  // odd denominator the half is truncated.
  const int64_t half = denominator / 2;
  return static_cast<int>(numerator >= 0 ? (numerator + half) / denominator
                                         : (numerator - half) / denominator);
}

}  // namespace

CDPI::CDPI() = default;

void CDPI::SetScale(UINT dpi) {
  // A DPI of 0 or above 9600 (100 × 96) falls back to 96.
  dpi_ = (dpi == 0 || dpi > 100 * kDefaultDPI) ? kDefaultDPI
                                               : static_cast<int>(dpi);
  // 120 gives (12000 + 48) / 96 = 125, and 144 gives 14448 / 96 = 150.
  scale_ = DivideRounded(int64_t{dpi_} * 100, kDefaultDPI);
}

int CDPI::Scale(int value) const {
  // At 125 %, 10 becomes (1250 + 50) / 100 = 13 and -10 becomes -13. The 64-bit product cannot
  // overflow for any int.
  return scale_ == 100 ? value : DivideRounded(int64_t{value} * scale_, 100);
}

RECT CDPI::Scale(const RECT& rc) const {
  return RECT{Scale(rc.left), Scale(rc.top), Scale(rc.right), Scale(rc.bottom)};
}

SIZE CDPI::Scale(const SIZE& size) const {
  return SIZE{Scale(size.cx), Scale(size.cy)};
}

POINT CDPI::Scale(const POINT& pt) const {
  return POINT{Scale(pt.x), Scale(pt.y)};
}

int CDPI::ScaleBack(int value) const {
  // At 125 %, 13 becomes (1300 + 62) / 125 = 10, so a scaled 10 comes back as 10.
  return scale_ == 100 ? value : DivideRounded(int64_t{value} * 100, scale_);
}

RECT CDPI::ScaleBack(const RECT& rc) const {
  return RECT{ScaleBack(rc.left), ScaleBack(rc.top), ScaleBack(rc.right),
              ScaleBack(rc.bottom)};
}

SIZE CDPI::ScaleBack(const SIZE& size) const {
  return SIZE{ScaleBack(size.cx), ScaleBack(size.cy)};
}

POINT CDPI::ScaleBack(const POINT& pt) const {
  return POINT{ScaleBack(pt.x), ScaleBack(pt.y)};
}

// static
int CDPI::GetDPIOfMonitor(HMONITOR monitor) {
  const int dpi = ui::GetMonitorDPI(monitor);
  // Zero or negative answers from the display query count as "not known".
  return dpi > 0 ? dpi : kDefaultDPI;
}

// static
int CDPI::GetMainMonitorDPI() {
  return GetDPIOfMonitor(0);
}
