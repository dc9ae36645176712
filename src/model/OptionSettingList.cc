#include "model/OptionSettingList.h"

#include <algorithm>
#include <string_view>

#include "platform/base/strings/string_util.h"

namespace {

constexpr wchar_t kSectionLine[] = L"[/Script/Pal.PalGameWorldSettings]";
constexpr wchar_t kOptionSettingsPrefix[] = L"OptionSettings=";

// Positions of the commas that separate pairs. Written by hand: the game's
// format has no escaping that a general tokenizer would know. Where a value
// or a piece starts (after "=", "(" or ","):
//  - a double quote opens a quoted run. It ends at the next quote followed by
//    ",", ")" or the end, unless a quote that starts another pair's value
//    ("=\"") comes first; then, as with no end at all, the opening quote is
//    plain text. So a stray quote typed into a value does not swallow the
//    pairs after it.
//  - "(" opens a list that ends at its matching ")"; a list never closed
//    protects nothing.
// Commas inside quoted runs and closed lists are part of their value. The
// rules do not depend on nesting, so one pass decides, and a list parsed and
// composed again parses to the same pairs.
std::vector<size_t> FindSeparators(std::wstring_view text) {
  constexpr size_t kNone = std::wstring_view::npos;
  const auto ends_run = [text](size_t i) {
    return i + 1 == text.size() || text[i + 1] == L',' || text[i + 1] == L')';
  };
  // run_end_from[i]: where a quoted run opened before i ends, or kNone.
  std::vector<size_t> run_end_from(text.size() + 1, kNone);
  for (size_t i = text.size(); i-- > 0;) {
    run_end_from[i] = run_end_from[i + 1];
    if (text[i] != L'"') continue;
    if (ends_run(i)) {
      run_end_from[i] = i;
    } else if (i > 0 && text[i - 1] == L'=') {
      run_end_from[i] = kNone;
    }
  }
  std::vector<size_t> separators;
  std::vector<std::vector<size_t>> open_lists;  // commas of each open list, innermost last
  for (size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    // The text itself starts after the dropped "(", so like any piece.
    const bool value_start =
        i == 0 || text[i - 1] == L'=' || text[i - 1] == L'(' || text[i - 1] == L',';
    if (c == L'"' && value_start && run_end_from[i + 1] != kNone) {
      i = run_end_from[i + 1];
    } else if (c == L'(' && value_start) {
      open_lists.emplace_back();
    } else if (c == L')' && !open_lists.empty()) {
      open_lists.pop_back();
    } else if (c == L',') {
      (open_lists.empty() ? separators : open_lists.back()).push_back(i);
    }
  }
  for (const std::vector<size_t>& commas : open_lists)
    separators.insert(separators.end(), commas.begin(), commas.end());
  std::sort(separators.begin(), separators.end());
  return separators;
}

}  // namespace

bool OptionSettingList::ParseValue(const std::wstring& text) {
  if (text.size() < 3 || text.front() != L'(' || text.back() != L')') return false;
  const std::wstring_view inner = std::wstring_view(text).substr(1, text.size() - 2);
  size_t piece_start = 0;
  std::vector<size_t> ends = FindSeparators(inner);
  ends.push_back(inner.size());
  for (const size_t piece_end : ends) {
    const std::wstring_view piece = inner.substr(piece_start, piece_end - piece_start);
    piece_start = piece_end + 1;
    const size_t equals = piece.find(L'=');
    if (equals == std::wstring_view::npos) continue;
    settings_.push_back(
        {std::wstring(piece.substr(0, equals)), std::wstring(piece.substr(equals + 1))});
  }
  return true;
}

std::wstring OptionSettingList::Find(const std::wstring& key) const {
  const auto it = std::find_if(settings_.begin(), settings_.end(),
                               [&key](const OptionSetting& pair) { return pair.key == key; });
  return it == settings_.end() ? std::wstring() : it->value;
}

void OptionSettingList::Set(const OptionSetting& pair) {
  bool found = false;
  for (OptionSetting& held : settings_) {
    if (held.key != pair.key) continue;
    held.value = pair.value;
    found = true;
  }
  if (!found) settings_.push_back(pair);
}

std::wstring OptionSettingList::ToValueText() const {
  std::wstring text = L"(";
  for (size_t i = 0; i < settings_.size(); ++i) {
    if (i > 0) text += L',';
    text += settings_[i].key;
    text += L'=';
    text += settings_[i].value;
  }
  text += L')';
  return text;
}

std::wstring OptionSettingList::ToFileText() const {
  return std::wstring(kSectionLine) + L"\r\n" + kOptionSettingsPrefix + ToValueText();
}

std::vector<std::wstring> OptionSettingsLineValues(const std::wstring& file_text) {
  const std::wstring_view prefix = kOptionSettingsPrefix;
  std::vector<std::wstring> values;
  size_t start = !file_text.empty() && file_text.front() == 0xFEFF ? 1 : 0;
  while (start < file_text.size()) {
    size_t end = file_text.find_first_of(L"\r\n", start);
    if (end == std::wstring::npos)
      end = file_text.size();
    std::wstring line;
    cr_base::TrimWhitespace(file_text.substr(start, end - start), cr_base::TRIM_ALL, &line);
    if (line.starts_with(prefix))
      values.push_back(line.substr(prefix.size()));
    start = end + 1;
  }
  return values;
}
