#ifndef CUSTOM_CONTROL_VALUESYNTAX_H_
#define CUSTOM_CONTROL_VALUESYNTAX_H_

#include <string_view>
#include <vector>

#include "platform/ui/ui_types.h"

// Readers for the attribute values of the decorated controls. They never
// fail and never read past the end of the text: a missing or malformed
// number reads as 0.
namespace value_syntax {

// Leading white space, an optional sign, decimal digits; stops at the first
// other character. `end` (optional) receives the index just after the number
// (0 when there was none).
int ReadInt(std::wstring_view text, size_t* end = nullptr);
// The same with a decimal fraction and an exponent ("1.5", "-.5", "2e3").
float ReadFloat(std::wstring_view text, size_t* end = nullptr);
// A host colour ("#AARRGGBB", "#RRGGBB", "#RRGGBB 80%"); 0 = no colour.
DWORD ReadColor(std::wstring_view text);

// `count` numbers, each read one character after where the previous one
// stopped (exactly one separator of any kind: "8,8,0,0"). Numbers past the
// end of the text are 0.
std::vector<int> ReadIntGroup(std::wstring_view text, size_t count);
std::vector<float> ReadFloatGroup(std::wstring_view text, size_t count);
// Split at every ','; empty pieces are skipped, every other piece is read as
// a float ("0,,1" gives 0, 1).
std::vector<float> ReadFloatList(std::wstring_view text);
// True only for exactly "true".
bool ReadBool(std::wstring_view text);

}  // namespace value_syntax

#endif  // CUSTOM_CONTROL_VALUESYNTAX_H_
