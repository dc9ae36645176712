/*
 * Checks an editor row's text against its schema entry: an allowed_range holding a '-' means only
 * numbers within it pass, a quoted-string entry refuses quotes, backslashes and line breaks, and
 * any other entry refuses a fixed set of characters.
 */
#include "main_window/EditItemValidation.h"

#include <charconv>
#include <cwctype>
#include <vector>

#include "model/EditItemModel.h"
#include "platform/base/strings/string_number_conversions.h"
#include "platform/base/strings/string_split.h"
#include "platform/base/strings/sys_string_conversions.h"

namespace edit_item_validation {

namespace {

// The leading decimal number of `text` (after blanks), or 0 without one.
double LeadingNumber(const std::wstring& text) {
  // Works on the UTF-8 form; from_chars stops at the first character that is not part of a number,
  // so " 12abc" gives 12 and "abc" gives 0.
  const std::string utf8 = cr_base::SysWideToUTF8(text);
  size_t start = 0;
  while (start < utf8.size() && std::iswspace(static_cast<wint_t>(utf8[start])))
    ++start;
  double value = 0;
  const char* first = utf8.data() + start;
  const std::from_chars_result result =
      std::from_chars(first, utf8.data() + utf8.size(), value, std::chars_format::general);
  return result.ec == std::errc() ? value : 0;
}

bool HoldsAnyOf(const std::wstring& text, const wchar_t* characters) {
  return text.find_first_of(characters) != std::wstring::npos;
}

}  // namespace

// Splits at '-' and reads a leading number from each of the first two pieces, so "1-100" gives {1,
// 100}; text without '-' gives no range.
std::optional<Range> ParseRange(const std::wstring& allowed_range) {
  if (allowed_range.find(L'-') == std::wstring::npos)
    return std::nullopt;
  std::vector<std::wstring> pieces;
  cr_base::SplitString(allowed_range, L'-', &pieces);
  return Range{LeadingNumber(pieces[0]), LeadingNumber(pieces[1])};
}

// The whole text must read as a number, and both bounds count: with {1, 100}, "100" passes while
// "101" and "abc" fail.
bool IsInRange(const Range& range, const std::wstring& text) {
  double value = 0;
  if (!cr_base::StringToDouble(cr_base::SysWideToUTF8(text), &value))
    return false;
  return range.min <= value && value <= range.max;
}

bool IsSafeQuotedText(const std::wstring& text) {
  return !HoldsAnyOf(text, L"\"\\\r\n");
}

bool IsSafeBareText(const std::wstring& text) {
  return !HoldsAnyOf(text, L",()\"\r\n");
}

// For example, a non-string entry with range "1-10" refuses "11"; the same entry without a range
// refuses "a,b".
bool IsValidRowText(const EditItemModel& entry, const std::wstring& text) {
  const std::optional<Range> range = ParseRange(entry.allowed_range);
  if (entry.is_string) {
    if (!IsSafeQuotedText(text))
      return false;
    return !range || IsInRange(*range, text);
  }
  return range ? IsInRange(*range, text) : IsSafeBareText(text);
}

}  // namespace edit_item_validation
