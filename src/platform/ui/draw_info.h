#ifndef PLATFORM_UI_DRAW_INFO_H_
#define PLATFORM_UI_DRAW_INFO_H_

#include <string>

#include "platform/ui/ui_types.h"

class CDPI;
class CPaintManagerUI;

// An image description read from an image text of a layout:
//
//   "close.png"                                  a bare file name
//   "file='bg.png' corner='4,4,4,4' fade='200'"  key='value' pairs
//
// Keys: file, res (resource name, same as file), restype, dest, source,
// corner, mask (a colour text), fade (0..255), hole, xtiled, ytiled, hsl,
// svg, svgownsize (or ownsize), double (or @2x). Values may be quoted with '
// or "; flags read true for "true", "1" or "yes". A file name ending in
// ".svg" sets bSvg, one ending in "@2x" before its extension sets
// bDoubleSize. Unknown keys are ignored; numbers are read as layout
// attributes are (attribute_util.h: unreadable parts are skipped or 0).
//
// Units: rcDest is where the image goes inside the control, in device pixels
// (written at 100 % and scaled with the DPI object when one is given).
// rcSource and rcCorner stay as written, in pixels of the image at 100 %:
// the drawing code maps them to the loaded image (x2 for a double-size
// image, xscale for an SVG rendered at a scale) and the corners to the
// screen (xDPI scale).
struct TDrawInfo {
  TDrawInfo();

  // Reads `image_text`, then `modify` (whose keys override), scaling rcDest
  // with the paint manager's DPI object; `pm` may be null (no scaling).
  void Parse(const std::wstring& image_text, const std::wstring& modify,
             CPaintManagerUI* pm);
  // The same with an explicit DPI object (null: no scaling).
  void Parse(const std::wstring& image_text, const std::wstring& modify,
             const CDPI* dpi);
  // Back to an empty description.
  void Clear();

  CDuiString sDrawString;
  CDuiString sDrawModify;
  CDuiString sImageName;
  CDuiString sResType;
  RECT rcDest;
  RECT rcSource;
  RECT rcCorner;
  BYTE uFade = 255;
  DWORD dwMask = 0;
  bool bHole = false;
  bool bTiledX = false;
  bool bTiledY = false;
  bool bHSL = false;
  bool bSvg = false;
  bool bSvgOwnSize = false;
  bool bDoubleSize = false;
};

#endif  // PLATFORM_UI_DRAW_INFO_H_
