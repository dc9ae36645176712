/*
 * Checks editor row texts and settings values against one schema entry and returns a message for
 * the user naming the first rule broken. ValueProblem dispatches on the entry's type. Text
 * entries, with their quotes removed when is_string, go through RowTextProblem, which checks
 * quoting, then range, then bare text, in that order. Range bounds come from ParseRange, and
 * IsInRange checks how a number is written before it compares its value.
 */
#include "model/SettingValidation.h"

#include <charconv>
#include <cwctype>
#include <vector>

#include "model/EditItemModel.h"
#include "model/EditItemType.h"
#include "platform/base/strings/string_number_conversions.h"
#include "platform/base/strings/string_split.h"
#include "platform/base/strings/sys_string_conversions.h"

namespace setting_validation {

namespace {

// The leading decimal number of `text` (after blanks), or 0 without one.
double LeadingNumber(const std::wstring& text) {
  // The text is converted to UTF-8 because from_chars reads only narrow characters.
  const std::string utf8 = cr_base::SysWideToUTF8(text);
  size_t start = 0;
  // Blanks are skipped by hand because from_chars does not skip leading whitespace.
  while (start < utf8.size() && std::iswspace(static_cast<wint_t>(utf8[start])))
    ++start;
  double value = 0;
  const char* first = utf8.data() + start;
  const std::from_chars_result result =
      std::from_chars(first, utf8.data() + utf8.size(), value, std::chars_format::general);
  // Example: "10abc" gives 10, and "abc" gives 0.
  return result.ec == std::errc() ? value : 0;
}

bool HoldsAnyOf(const std::wstring& text, const wchar_t* characters) {
  return text.find_first_of(characters) != std::wstring::npos;
}

bool IsDigit(wchar_t c) {
  return c >= L'0' && c <= L'9';
}

// The end of the run of digits starting at `at`.
size_t SkipDigits(const std::wstring& text, size_t at) {
  while (at < text.size() && IsDigit(text[at]))
    ++at;
  return at;
}

// Digits, optionally followed by "." and zeros: "3000", "72.000000".
bool IsWholeNumberText(const std::wstring& text) {
  const size_t digits_end = SkipDigits(text, 0);
  if (digits_end == 0)
    return false;
  if (digits_end == text.size())
    return true;
  // A point with no digits after it, as in "72.", is refused.
  if (text[digits_end] != L'.' || digits_end + 1 == text.size())
    return false;
  // "72.000000" passes; "72.5" fails at the 5.
  return text.find_first_not_of(L'0', digits_end + 1) == std::wstring::npos;
}

// Digits with at most one decimal point and a digit on at least one side:
// "1", "1.000000", ".5", "5.".
bool IsPlainDecimalText(const std::wstring& text) {
  const size_t whole_end = SkipDigits(text, 0);
  if (whole_end == text.size())
    return whole_end > 0;
  if (text[whole_end] != L'.')
    return false;
  const size_t fraction_end = SkipDigits(text, whole_end + 1);
  // Example: "." fails because neither side has a digit, while "5." and ".5" pass.
  return fraction_end == text.size() && (whole_end > 0 || fraction_end > whole_end + 1);
}

bool HasDecimalPoint(const std::wstring& text) {
  return text.find(L'.') != std::wstring::npos;
}

bool IsQuoted(const std::wstring& value) {
  return value.size() >= 2 && value.front() == L'"' && value.back() == L'"';
}

}  // namespace

std::optional<Range> ParseRange(const std::wstring& allowed_range) {
  if (allowed_range.find(L'-') == std::wstring::npos)
    return std::nullopt;
  std::vector<std::wstring> pieces;
  cr_base::SplitString(allowed_range, L'-', &pieces);
  // Example: "1-100" gives min 1, max 100 and a whole range, while "0.5-2" gives a decimal range.
  return Range{LeadingNumber(pieces[0]), LeadingNumber(pieces[1]),
               !HasDecimalPoint(pieces[0]) && !HasDecimalPoint(pieces[1])};
}

bool IsInRange(const Range& range, const std::wstring& text) {
  // The written form is checked first, so a sign, an exponent or a blank never reaches the numeric
  // comparison.
  if (!(range.whole ? IsWholeNumberText(text) : IsPlainDecimalText(text)))
    return false;
  double value = 0;
  if (!cr_base::StringToDouble(cr_base::SysWideToUTF8(text), &value))
    return false;
  // Both ends are included: with range 1-100, "100" passes and "101" fails.
  return range.min <= value && value <= range.max;
}

bool IsSafeQuotedText(const std::wstring& text) {
  // A backslash is refused only here; IsSafeBareText lets bare text hold one.
  return !HoldsAnyOf(text, L"\"\\\r\n");
}

bool IsSafeBareText(const std::wstring& text) {
  return !HoldsAnyOf(text, L",()\"\r\n");
}

std::optional<std::wstring> RowTextProblem(const EditItemModel& entry, const std::wstring& text) {
  // Quoting is checked before the range, so a quoted row with a forbidden character gets this
  // message even if it is also out of range.
  if (entry.is_string && !IsSafeQuotedText(text))
    return L"不能含有双引号、反斜杠或换行";
  const std::optional<Range> range = ParseRange(entry.allowed_range);
  if (range && !IsInRange(*range, text)) {
    // The message repeats the schema's range as written and says whole or decimal according to the
    // range's form.
    return L"须为 " + entry.allowed_range +
           (range->whole ? L" 内的整数" : L" 内的小数（不带正负号和指数）");
  }
  // A row with a range needs no bare-text check, because text that passes IsInRange holds only
  // digits and at most one point.
  if (!entry.is_string && !range && !IsSafeBareText(text))
    return L"不能含有逗号、括号、双引号或换行";
  return std::nullopt;
}

bool IsValidRowText(const EditItemModel& entry, const std::wstring& text) {
  return !RowTextProblem(entry, text);
}

std::optional<std::wstring> ValueProblem(const EditItemModel& entry, const std::wstring& value) {
  // A type number outside the three kinds matches no case and is checked as text.
  switch (static_cast<EditItemType>(entry.type)) {
    case EditItemType::Switch:
      if (value == L"True" || value == L"False")
        return std::nullopt;
      return L"须为 True 或 False";
    case EditItemType::DropDown: {
      std::wstring choices;
      for (const EditDropItem& choice : entry.drop_values) {
        if (choice.value == value)
          return std::nullopt;
        // The values are gathered while searching, so the refusal lists every choice in schema
        // order, joined by ", ".
        choices += (choices.empty() ? L"" : L", ") + choice.value;
      }
      return L"须为以下之一：" + choices;
    }
    case EditItemType::Text:
      break;
  }
  // A text entry that is not a string is checked exactly as written, since its row holds the value
  // unchanged.
  if (!entry.is_string)
    return RowTextProblem(entry, value);
  if (!IsQuoted(value))
    return L"须写在双引号内";
  // Only the text between the quotes is checked, the same text the editor row holds.
  return RowTextProblem(entry, value.substr(1, value.size() - 2));
}

}  // namespace setting_validation
