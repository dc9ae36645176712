/*
 * Parses attribute text into integers, rectangles, sizes, points and booleans, folding only ASCII
 * letters when comparing.
 */
#include "platform/ui/attribute_util.h"

#include <climits>

namespace ui {
namespace {

wchar_t LowerAscii(wchar_t c) {
  return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

bool IsDigit(wchar_t c) {
  return c >= L'0' && c <= L'9';
}

}  // namespace

int ParseInt(std::wstring_view text, size_t* end) {
  size_t i = 0;
  while (i < text.size() && (text[i] == L' ' || text[i] == L'\t'))
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) {
    negative = text[i] == L'-';
    ++i;
  }
  // Digits stop accumulating once value reaches INT_MAX and the result is clamped, so
  // "99999999999" gives INT_MAX and "-99999999999" gives -INT_MAX; long long holds the one step
  // past INT_MAX.
  long long value = 0;
  while (i < text.size() && IsDigit(text[i])) {
    if (value < INT_MAX)
      value = value * 10 + (text[i] - L'0');
    ++i;
  }
  if (value > INT_MAX)
    value = INT_MAX;
  // end is the index just past the last digit or lone sign, for example 1 for "-x", which yields
  // 0.
  if (end)
    *end = i;
  return static_cast<int>(negative ? -value : value);
}

// Fills values in order and leaves 0 for any not found; for example "10, -5" gives 10 and -5, and
// "3" as a RECT gives {3, 0, 0, 0}.
void ParseInts(std::wstring_view text, int* values, int count) {
  size_t pos = 0;
  for (int n = 0; n < count; ++n) {
    values[n] = 0;
    // Skip separators up to the next sign or digit.
    while (pos < text.size() && !IsDigit(text[pos]) && text[pos] != L'-' &&
           text[pos] != L'+')
      ++pos;
    if (pos >= text.size())
      continue;
    size_t used = 0;
    values[n] = ParseInt(text.substr(pos), &used);
    // Stepping by at least one keeps the scan moving even if nothing was consumed.
    pos += used == 0 ? 1 : used;
  }
}

RECT ParseRect(std::wstring_view text) {
  int v[4];
  ParseInts(text, v, 4);
  return RECT{v[0], v[1], v[2], v[3]};
}

SIZE ParseSize(std::wstring_view text) {
  int v[2];
  ParseInts(text, v, 2);
  return SIZE{v[0], v[1]};
}

POINT ParsePoint(std::wstring_view text) {
  int v[2];
  ParseInts(text, v, 2);
  return POINT{v[0], v[1]};
}

bool ParseBool(std::wstring_view text) {
  // Only "true" and "yes" in any ASCII case, and "1", count as true; "on" or " true" with a space
  // is false.
  return EqualsNoCase(text, L"true") || EqualsNoCase(text, L"yes") || text == L"1";
}

bool EqualsNoCase(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i]))
      return false;
  }
  return true;
}

}  // namespace ui
