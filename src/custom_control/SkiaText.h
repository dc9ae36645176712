#ifndef CUSTOM_CONTROL_SKIATEXT_H_
#define CUSTOM_CONTROL_SKIATEXT_H_

#include <cairo.h>

#include <string>

#include "platform/ui/ui_types.h"

class CPaintManagerUI;

// Draws or measures one caption in `box` on the kit's canvas of `pm`, with
// the paint manager's font `font_index` (its size x the DPI scale, as a
// float) and the host's text-style flags:
//   0x01 centre, 0x02 right (else left); 0x04 vertical centre, 0x08 bottom
//   (one line only); 0x20 one line; 0x400 measure only; 0x800 no prefix;
//   0x4000, 0x8000, 0x40000 end ellipsis. Other bits are ignored.
// - Unless 0x800: "&&" shows "&", "&x" shows x underlined one pixel below
//   the baseline, a trailing "&" stays.
// - Several lines: lines break where the width runs out, at any character
//   (not at words), and after CR, LF or CR LF. Lines are drawn while they
//   fit the box; the first one that does not is drawn clipped (or shortened
//   with "..." under an ellipsis flag) and the rest dropped.
// - One line: CR and LF show as blanks; 0x04 and 0x08 place the line.
// - Ellipsis: a line too wide for the box ends in "..." and never draws past
//   the box; nothing is ever drawn outside the box.
// - 0x400: nothing is drawn; `box` becomes the laid-out rectangle,
//   truncated to whole pixels (a box narrower than 1 pixel measures as if
//   10000 wide, so one line measures its natural width).
// `color` is ARGB (an alpha of 0 counts as opaque, as for the host's text);
// `shader`, when given, paints instead and is released by the call. In a
// right-to-left window the text keeps its reading direction and left and
// right alignment swap, as the host's text does. Without a canvas (no
// offscreen pixels) measuring still works and nothing is drawn.
void DrawSkiaText(CPaintManagerUI* pm, const std::wstring& text, RECT& box, DWORD color,
                  int font_index, UINT flags, cairo_pattern_t* shader = nullptr);

#endif  // CUSTOM_CONTROL_SKIATEXT_H_
