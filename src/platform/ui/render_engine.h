#ifndef PLATFORM_UI_RENDER_ENGINE_H_
#define PLATFORM_UI_RENDER_ENGINE_H_

#include <string>

#include "platform/ui/ui_types.h"

class CPaintManagerUI;
struct TDrawInfo;
struct TImageInfo;

// Pen styles of DrawLine, DrawRect and DrawRoundRect.
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;
inline constexpr int PS_DOT = 2;
inline constexpr int PS_DASHDOT = 3;
inline constexpr int PS_DASHDOTDOT = 4;
inline constexpr int PS_NULL = 5;

// The host's drawing operations, all on a cairo context (the paint manager's
// offscreen surface). Colours are plain ARGB values (alpha in the top byte);
// a colour with alpha 0 draws nothing.
class CRenderEngine {
 public:
  // "#AARRGGBB", "#RRGGBB", "#RRGGBB NN%" (alpha percentage, "#34D178 14%"),
  // "0xAARRGGBB" (also "0xRRGGBB", opaque); blanks around are ignored,
  // hexadecimal digits in either case. Anything else: 0.
  static DWORD ParseColor(const std::wstring& text);
  // The same, telling an unreadable text from a transparent black one.
  static bool TryParseColor(const std::wstring& text, DWORD* argb);

  static void DrawColor(HDC hdc, const RECT& rc, DWORD argb);
  // A linear gradient from c1 to c2, top to bottom when `vertical`, else left
  // to right. `steps` is accepted for callers of the banded form; the
  // gradient here is always smooth.
  static void DrawGradient(HDC hdc, const RECT& rc, DWORD c1, DWORD c2,
                           bool vertical, int steps);
  // A line from (left, top) to (right, bottom), `size` pixels wide.
  static void DrawLine(HDC hdc, const RECT& rc, int size, DWORD argb,
                       int style = PS_SOLID);
  // A border `size` pixels wide inside `rc`.
  static void DrawRect(HDC hdc, const RECT& rc, int size, DWORD argb,
                       int style = PS_SOLID);
  // A border `size` pixels wide inside `rc` with rounded corners; `width`
  // and `height` are those of the corner ellipse.
  static void DrawRoundRect(HDC hdc, const RECT& rc, int width, int height,
                            int size, DWORD argb, int style = PS_SOLID);

  // Draws the image a description names into `rc_item` (or its dest part),
  // restricted to `rc_paint`: stretched, as a nine-patch (corner), tiled,
  // without centre (hole), with fade; images come through the paint
  // manager's GetImageEx / GetSvgImage. False when nothing was drawn (no
  // image, nothing visible).
  static bool DrawImageInfo(HDC hdc, CPaintManagerUI* pm, const RECT& rc_item,
                            const RECT& rc_paint, const TDrawInfo* info);
  // The same for an image text, through the paint manager's GetDrawInfo.
  static bool DrawImageString(HDC hdc, CPaintManagerUI* pm,
                              const RECT& rc_item, const RECT& rc_paint,
                              const std::wstring& image_text,
                              const std::wstring& modify = L"");
  // The drawing behind the two above, for an image already loaded.
  // `scale_percent` is the DPI scale the corners are drawn at.
  static bool DrawImage(HDC hdc, const TImageInfo* image, const RECT& rc_item,
                        const RECT& rc_paint, const TDrawInfo& info,
                        int scale_percent = 100);

  // Draws `text` with the paint manager's font `font_id` (-1 or unknown: the
  // default font) and the DT_* `style`; DT_CALCRECT measures into `rc`.
  static void DrawText(HDC hdc, CPaintManagerUI* pm, RECT& rc,
                       const std::wstring& text, DWORD argb, int font_id,
                       UINT style);
  // Size of `text` on one line (DT_SINGLELINE unless `style` has
  // DT_WORDBREAK; then the width is unlimited).
  static SIZE GetTextSize(HDC hdc, CPaintManagerUI* pm,
                          const std::wstring& text, int font_id, UINT style);
};

#endif  // PLATFORM_UI_RENDER_ENGINE_H_
