#ifndef CUSTOM_CONTROL_DPISCALING_H_
#define CUSTOM_CONTROL_DPISCALING_H_

#include "platform/ui/ui_types.h"

class CControlUI;
class CDPI;

// Sizes of the decorated controls are stored as written in the layout (at
// 100 %) and scaled each time they are used, with the DPI object of the
// control's paint manager. Without a DPI object (a control not yet in a
// window) every value is used as stored.
namespace dpi_scaling {

// The DPI object of the control's paint manager, null without one.
const CDPI* DpiOf(const CControlUI& control);

int ScaleInt(const CDPI* dpi, int value);
RECT ScaleRect(const CDPI* dpi, const RECT& rc);
// value x scale / 100; exactly the stored value at 100 %.
float ScaleFloat(const CDPI* dpi, float value);

}  // namespace dpi_scaling

#endif  // CUSTOM_CONTROL_DPISCALING_H_
