#include "model/OptionSettingList.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr wchar_t kSectionLine[] = L"[/Script/Pal.PalGameWorldSettings]";
constexpr wchar_t kOptionSettingsPrefix[] = L"OptionSettings=";

// Positions of the commas that separate pairs. A double quote opens a quoted
// run where a value starts (after "=", or after "(" or "," inside a list) and
// closes at a quote followed by ",", ")" or the end, so a stray quote typed
// into a name does not swallow what follows. "(" opens a list after "=" or
// inside another list. Commas inside a closed run are protected; commas of a
// run still open at the end are separators after all. One pass; written by
// hand because the format has no escaping a general tokenizer would know.
std::vector<size_t> FindSeparators(std::wstring_view text) {
  struct OpenRun {
    bool quoted;
    std::vector<size_t> commas;
  };
  std::vector<size_t> separators;
  std::vector<OpenRun> open;
  for (size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    const wchar_t previous = i > 0 ? text[i - 1] : L'\0';
    if (!open.empty() && open.back().quoted) {
      const bool closes = i + 1 == text.size() || text[i + 1] == L',' || text[i + 1] == L')';
      if (c == L'"' && closes) {
        open.pop_back();
      } else if (c == L',') {
        open.back().commas.push_back(i);
      }
      continue;
    }
    switch (c) {
      case L'"':
        if (previous == L'=' || (!open.empty() && (previous == L'(' || previous == L',')))
          open.push_back({true, {}});
        break;
      case L'(':
        if (previous == L'=' || !open.empty()) open.push_back({false, {}});
        break;
      case L')':
        if (!open.empty()) open.pop_back();
        break;
      case L',':
        (open.empty() ? separators : open.back().commas).push_back(i);
        break;
      default:
        break;
    }
  }
  for (const OpenRun& run : open)
    separators.insert(separators.end(), run.commas.begin(), run.commas.end());
  std::sort(separators.begin(), separators.end());
  return separators;
}

}  // namespace

bool OptionSettingList::ParseValue(const std::wstring& text) {
  if (text.size() < 3) return false;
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
  const auto it = std::find_if(settings_.begin(), settings_.end(),
                               [&pair](const OptionSetting& held) { return held.key == pair.key; });
  if (it == settings_.end()) {
    settings_.push_back(pair);
  } else {
    it->value = pair.value;
  }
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
