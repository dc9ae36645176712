/*
 * Builds a new string character by character: each line break or tab becomes one space, hidden
 * controls and reordering marks are dropped, and the rest are copied. The result is never longer
 * than the input.
 */
#include "platform/base/strings/showable_text.h"

namespace cr_base {
namespace {

bool IsLineBreakOrTab(wchar_t c) {
  return c == L'\t' || c == L'\n' || c == L'\r' || c == L'\v' || c == L'\f' ||
         c == 0x85 || c == 0x2028 || c == 0x2029;
}

bool IsHidden(wchar_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) ||      // control characters
         c == 0x061C || c == 0x200E || c == 0x200F ||  // direction marks
         (c >= 0x202A && c <= 0x202E) ||               // embeddings, overrides
         (c >= 0x2066 && c <= 0x2069) ||               // isolates
         c == 0xFEFF;                                  // byte order mark
}

}  // namespace

std::wstring TextSafeToShow(const std::wstring& text) {
  std::wstring shown;
  shown.reserve(text.size());
  for (wchar_t c : text) {
    // Line breaks are tested first because tab, LF and CR are also below 0x20 and IsHidden would
    // drop them instead of turning them into spaces.
    if (IsLineBreakOrTab(c))
      shown += L' ';
    else if (!IsHidden(c))
      shown += c;
  }
  return shown;
}

}  // namespace cr_base
