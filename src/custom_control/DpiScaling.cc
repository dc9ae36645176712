/*
 * Helpers that scale values through the control's paint manager DPI object when there is one, and
 * return them unchanged otherwise.
 */
#include "custom_control/DpiScaling.h"

#include "platform/ui/control_ui.h"
#include "platform/ui/dpi.h"
#include "platform/ui/paint_manager.h"

namespace dpi_scaling {

const CDPI* DpiOf(const CControlUI& control) {
  const CPaintManagerUI* manager = control.GetManager();
  return manager ? manager->GetDPIObj() : nullptr;
}

int ScaleInt(const CDPI* dpi, int value) {
  return dpi ? dpi->Scale(value) : value;
}

RECT ScaleRect(const CDPI* dpi, const RECT& rc) {
  return dpi ? dpi->Scale(rc) : rc;
}

float ScaleFloat(const CDPI* dpi, float value) {
  if (!dpi || dpi->GetScale() == 100)
    return value;
  // Example: at scale 150 a stored 4.0 gives 6.0.
  return value * static_cast<float>(dpi->GetScale()) / 100.0f;
}

}  // namespace dpi_scaling
