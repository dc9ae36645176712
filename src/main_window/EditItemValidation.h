#ifndef MAIN_WINDOW_EDITITEMVALIDATION_H_
#define MAIN_WINDOW_EDITITEMVALIDATION_H_

#include <optional>
#include <string>

struct EditItemModel;

// What a text row of the settings editor accepts. Each row's text ends up
// as one value of the game's OptionSettings line, "(Key=Value,...)", so a
// value must not be able to end early and start settings of its own.
namespace edit_item_validation {

struct Range {
  double min = 0;
  double max = 0;
};

// The bounds of an allowed range "<min>-<max>": the first two pieces
// between hyphens, each read from its leading decimal number (0 when it has
// none). nullopt for an empty range or one without a hyphen: such a row has
// no bounds to check.
std::optional<Range> ParseRange(const std::wstring& allowed_range);

// Whether the whole of `text` is a decimal number within `range`, both ends
// included. Blanks, signs of other kinds, "inf" and "nan" are no numbers.
bool IsInRange(const Range& range, const std::wstring& text);

// Whether `text` may stand between the double quotes of a quoted value: no
// double quote (it would close the value), no backslash (it would escape
// the closing quote) and no line break.
bool IsSafeQuotedText(const std::wstring& text);

// Whether `text` may stand as a bare value: nothing that ends the value or
// the line ("," ")"), opens a nested list "(" or a quoted run, and no line
// break.
bool IsSafeBareText(const std::wstring& text);

// Whether `text` is acceptable in the text row of `entry`: a quoted-string
// row takes safe quoted text; a row with a range takes numbers within it;
// any other text row takes safe bare text.
bool IsValidRowText(const EditItemModel& entry, const std::wstring& text);

}  // namespace edit_item_validation

#endif  // MAIN_WINDOW_EDITITEMVALIDATION_H_
