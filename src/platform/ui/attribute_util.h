#ifndef PLATFORM_UI_ATTRIBUTE_UTIL_H_
#define PLATFORM_UI_ATTRIBUTE_UTIL_H_

#include <string>
#include <string_view>

#include "platform/ui/ui_types.h"

// Readers for the values of layout attributes. They never fail: a missing
// or unreadable number reads as 0, and nothing is read past the end.
namespace ui {

// Leading blanks, an optional sign, decimal digits; stops at anything else.
// `end` (optional) receives the index just after what was read.
int ParseInt(std::wstring_view text, size_t* end = nullptr);
// Up to `count` integers separated by one or more non-digit characters
// ("1,2,3,4", "1, 2"); missing ones stay 0.
void ParseInts(std::wstring_view text, int* values, int count);
RECT ParseRect(std::wstring_view text);   // "l,t,r,b"
SIZE ParseSize(std::wstring_view text);   // "cx,cy"
POINT ParsePoint(std::wstring_view text); // "x,y"
// "true", "yes" or "1" (any case).
bool ParseBool(std::wstring_view text);
// ASCII letters compared without regard to case.
bool EqualsNoCase(std::wstring_view a, std::wstring_view b);

}  // namespace ui

#endif  // PLATFORM_UI_ATTRIBUTE_UTIL_H_
