#ifndef MODEL_SETTINGVALIDATION_H_
#define MODEL_SETTINGVALIDATION_H_

#include <optional>
#include <string>

struct EditItemModel;

// What a setting of the schema accepts. Every value ends up inside the game's
// OptionSettings line, "(Key=Value,...)", so a value must not be able to end
// early and start settings of its own, and a number must be one the game
// reads the way it is meant. Pure functions: the editor's rows and the
// command-line tool apply the same rules.
namespace setting_validation {

struct Range {
  double min = 0;
  double max = 0;
  // Neither bound is written with a decimal point ("1-100"): the setting
  // takes whole numbers.
  bool whole = false;
};

// The bounds of an allowed range "<min>-<max>": the first two pieces
// between hyphens, each read from its leading decimal number (0 when it has
// none). nullopt for an empty range or one without a hyphen: such a setting
// has no bounds to check.
std::optional<Range> ParseRange(const std::wstring& allowed_range);

// Whether `text` is a number in the form `range` takes and lies within it,
// both ends included. Whole-number ranges take digits only, or digits with a
// fraction of zeros as the game writes them ("72.000000"); other ranges take
// a plain decimal number. Never a sign, an exponent, blanks, "inf" or "nan".
bool IsInRange(const Range& range, const std::wstring& text);

// Whether `text` may stand between the double quotes of a quoted value: no
// double quote (it would close the value), no backslash (it would escape
// the closing quote) and no line break.
bool IsSafeQuotedText(const std::wstring& text);

// Whether `text` may stand as a bare value: nothing that ends the value or
// the line ("," ")"), opens a nested list "(" or a quoted run, and no line
// break.
bool IsSafeBareText(const std::wstring& text);

// Why the text typed into the editor row of `entry` cannot be sent, or
// nullopt when it can. A quoted-string row holds its text without the
// quotes; a row with a range takes numbers within it; any other text row
// takes safe bare text. Only text rows are checked here.
std::optional<std::wstring> RowTextProblem(const EditItemModel& entry, const std::wstring& text);

// Whether `text` is acceptable in the text row of `entry`.
bool IsValidRowText(const EditItemModel& entry, const std::wstring& text);

// Why `value`, written as in the settings text (quotes included for a
// quoted string), cannot be sent for `entry`, or nullopt when it can: a
// switch takes "True" or "False", a drop-down one of its choices' values,
// a text entry what its row takes.
std::optional<std::wstring> ValueProblem(const EditItemModel& entry, const std::wstring& value);

}  // namespace setting_validation

#endif  // MODEL_SETTINGVALIDATION_H_
