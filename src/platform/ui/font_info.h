#ifndef PLATFORM_UI_FONT_INFO_H_
#define PLATFORM_UI_FONT_INFO_H_

#include <pango/pango.h>

#include "platform/ui/ui_types.h"

// Line metrics of a font at the current DPI, in device pixels.
struct TTextMetric {
  int tmHeight = 0;   // ascent + descent
  int tmAscent = 0;
  int tmDescent = 0;
  int tmAveCharWidth = 0;
};

// A font of a layout's font table. The face name is the layout's (often a
// Windows face such as "微软雅黑"); fontconfig resolves it to an installed
// font (see InstallFontAliases). The pango description follows the DPI: the
// paint manager calls UpdateForScale when it changes.
struct TFontInfo {
  TFontInfo();
  TFontInfo(const CDuiString& name, int size, bool bold, bool underline,
            bool italic);
  TFontInfo(const TFontInfo& other);
  TFontInfo& operator=(const TFontInfo& other);
  TFontInfo(TFontInfo&& other) noexcept;
  TFontInfo& operator=(TFontInfo&& other) noexcept;
  ~TFontInfo();

  // Makes hFont and tm for a DPI scale in percent (100 = 96 DPI): the pixel
  // size becomes iSize * scale / 100. Does nothing when already made for it.
  void UpdateForScale(int scale_percent);
  // hFont, made for 100 % first when nothing was made yet.
  const PangoFontDescription* GetDescription();

  CDuiString sFontName;
  int iSize = 12;  // character height in pixels at 100 %
  bool bBold = false;
  bool bUnderline = false;
  bool bItalic = false;
  PangoFontDescription* hFont = nullptr;  // owned; for nScale
  int nScale = 0;  // the scale hFont and tm were made for; 0 = not yet
  TTextMetric tm;
};

namespace ui {

// Teaches fontconfig the Windows faces layouts name ("微软雅黑", "宋体",
// "Microsoft YaHei", "Arial", "Tahoma", ...), each accepted as a fallback
// after the face itself so an installed original still wins. Runs once per
// process, before the first font is resolved; the font code calls it, so
// callers need not.
void InstallFontAliases();

// The pango context of the calling thread for measuring and drawing text
// (grey anti-aliasing, slight hinting, whole-pixel metrics, 96 DPI). Pango
// objects are not shared between threads, so each thread has its own.
PangoContext* SharedPangoContext();

// The installed family fontconfig picks for a face name ("微软雅黑" ->
// "Noto Sans CJK SC"). For logs and tests.
CDuiString ResolveFontFamily(const CDuiString& face);

}  // namespace ui

#endif  // PLATFORM_UI_FONT_INFO_H_
