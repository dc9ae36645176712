#ifndef MAIN_WINDOW_EDITITEMSTYLE_H_
#define MAIN_WINDOW_EDITITEMSTYLE_H_

#include "platform/ui/ui_types.h"

// The look of the settings editor's rows: sizes at 100 %, ARGB colours and
// colour texts for the host's parser, the layout's style and font names.
namespace edit_item_style {

// The row.
inline constexpr int kRowWidth = 492;
inline constexpr int kRowHeight = 44;
inline constexpr int kRowSideInset = 14;
inline constexpr wchar_t kRowBorderColorText[] = L"#FFFFFF 14%";  // valid rows
inline constexpr wchar_t kRowBkColorText[] = L"#FFFFFF 6%";
// Border and edit text of a row whose text is refused; it also marks the
// row as invalid for the editor's all-rows check.
inline constexpr DWORD kInvalidColor = 0xFFFF5B5B;

// The caption at the left.
inline constexpr DWORD kCaptionTextColor = 0x0FFFFFFF;

// The value cell of a text row: the edit and the range label after it.
inline constexpr int kEditHeight = 16;
inline constexpr DWORD kEditTextColor = 0xFFFFFFFF;
inline constexpr wchar_t kRangePrefix[] = L"范围：";
inline constexpr DWORD kRangeTextColor = 0x8A8A8A;
inline constexpr int kRangeFont = 100;
inline constexpr int kRangeWidth = 130;

// Switch and drop-down rows.
inline constexpr wchar_t kSwitchStyle[] = L"switch_option";
inline constexpr wchar_t kDropDownStyle[] = L"dropdown_style";
inline constexpr wchar_t kDropBoxAttributes[] = L"bkcolor=\"#FF292E36\" bordersize=\"0\"";
inline constexpr wchar_t kDropNormalImage[] = L"file='drop_normal.svg' dest='216,15,230,29'";
inline constexpr wchar_t kDropPushedImage[] = L"file='drop_select.svg' dest='216,15,230,29'";
inline constexpr int kDropItemWidth = 200;

}  // namespace edit_item_style

#endif  // MAIN_WINDOW_EDITITEMSTYLE_H_
