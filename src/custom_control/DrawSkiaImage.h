#ifndef CUSTOM_CONTROL_DRAWSKIAIMAGE_H_
#define CUSTOM_CONTROL_DRAWSKIAIMAGE_H_

#include <string>

#include "custom_control/ImagePaintParams.h"
#include "platform/ui/ui_types.h"

class CPaintManagerUI;

// Draws the image an image text names (the host's image description:
// file, dest, source, corner, fade, svg flags) for a control at `rc_item`,
// on the kit's canvas of `pm`, within `rc_paint`:
// - an SVG is rendered at the DPI scale, at its own size or at the
//   destination's (a missing width or height taken from the control);
// - the source rectangle (pixels of the image at 100 %, scaled by the
//   density the image was loaded at) is stretched onto the destination
//   (the control, or the description's dest moved into it); with corner
//   insets or an image filter the whole image is drawn as a nine-patch
//   instead and the source rectangle is not used;
// - alpha: fade x opacity; the image filter blurs what is drawn;
// - in a right-to-left window the image keeps its orientation unless
//   `params.mirror_in_rtl`.
// False when it drew nothing (no image or pixels, no canvas, nothing
// visible, or, with a shadow, a control outside the paint rectangle), so
// that the caller lets the host draw; an image made invisible by an opacity
// of 0 counts as drawn.
bool DrawSkiaImage(CPaintManagerUI* pm, HDC hdc, const RECT& rc_item, const RECT& rc_paint,
                   const std::wstring& image_text, const ImagePaintParams& params);

#endif  // CUSTOM_CONTROL_DRAWSKIAIMAGE_H_
