#ifndef PLATFORM_BASE_STRINGS_STRING_NUMBER_CONVERSIONS_H_
#define PLATFORM_BASE_STRINGS_STRING_NUMBER_CONVERSIONS_H_

#include <cstdint>
#include <string>

namespace cr_base {

// Number <-> text, independent of the locale (the decimal mark is always
// "."). The text-to-number forms succeed only when the whole text is one
// number: no blanks around it, no trailing text, an optional leading "+" or
// "-", a value that fits. On failure *output is left unchanged.
// StringToDouble takes decimal forms ("5", "0.1", ".5", "1e3"); "inf", "nan"
// and hexadecimal forms are not numbers here.
bool StringToInt(const std::string& input, int* output);
bool StringToInt64(const std::string& input, int64_t* output);
bool StringToDouble(const std::string& input, double* output);

std::string IntToString(int value);
std::string Int64ToString(int64_t value);
// Shortest text that reads back as the same double ("0.1", "1e+300").
std::string DoubleToString(double value);

}  // namespace cr_base

#endif  // PLATFORM_BASE_STRINGS_STRING_NUMBER_CONVERSIONS_H_
