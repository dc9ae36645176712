/*
 * Reads an image text and an optional modify text into a TDrawInfo. Parse clears the struct, keeps
 * both raw texts, and runs ParseInto on the image text and then on the modify text, so keys in the
 * modify text overwrite earlier ones. It then sets flags from the file name and scales rcDest.
 * ParseInto treats text as a bare file name unless LooksLikePairs sees "key =". It scans each key,
 * '=' and a quoted or unquoted value, and ApplyPair stores each pair in its field.
 */
#include "platform/ui/draw_info.h"

#include <algorithm>

#include "platform/base/logging.h"
#include "platform/base/strings/string_util.h"
#include "platform/base/strings/sys_string_conversions.h"
#include "platform/ui/attribute_util.h"
#include "platform/ui/dpi.h"
#include "platform/ui/paint_manager.h"
#include "platform/ui/render_engine.h"

namespace {

bool IsBlank(wchar_t c) {
  return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n';
}

bool IsKeyChar(wchar_t c) {
  // '@' counts as a key character so that "@2x" can be a key.
  return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') ||
         (c >= L'0' && c <= L'9') || c == L'_' || c == L'@';
}

std::wstring Trimmed(const std::wstring& text) {
  std::wstring out;
  cr_base::TrimWhitespace(text, cr_base::TRIM_ALL, &out);
  return out;
}

// True when `text` starts with "key =": a list of pairs, not a file name.
bool LooksLikePairs(const std::wstring& text) {
  // "bg.png" stops at '.' after the key "bg" and is taken as a file name, while "file='bg.png'"
  // reaches '=' and is read as pairs.
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  const size_t key_start = i;
  while (i < text.size() && IsKeyChar(text[i])) ++i;
  if (i == key_start) return false;
  while (i < text.size() && IsBlank(text[i])) ++i;
  return i < text.size() && text[i] == L'=';
}

void ApplyPair(const std::wstring& raw_key, const std::wstring& value,
               TDrawInfo* info) {
  // Keys are matched ignoring ASCII case and values without surrounding blanks, so " File = '
  // a.png ' " sets sImageName to "a.png".
  const std::wstring key = cr_base::StringToLowerASCII(raw_key);
  const std::wstring text = Trimmed(value);
  if (key == L"file" || key == L"res") {
    info->sImageName = text;
  } else if (key == L"restype") {
    info->sResType = text;
  } else if (key == L"dest") {
    info->rcDest = ui::ParseRect(text);
  } else if (key == L"source") {
    info->rcSource = ui::ParseRect(text);
  } else if (key == L"corner") {
    info->rcCorner = ui::ParseRect(text);
  } else if (key == L"mask") {
    info->dwMask = CRenderEngine::ParseColor(text);
  } else if (key == L"fade") {
    // The value is clamped to a byte: "300" gives 255 and "-5" gives 0.
    info->uFade = static_cast<BYTE>(std::clamp(ui::ParseInt(text), 0, 255));
  } else if (key == L"hole") {
    info->bHole = ui::ParseBool(text);
  } else if (key == L"xtiled") {
    info->bTiledX = ui::ParseBool(text);
  } else if (key == L"ytiled") {
    info->bTiledY = ui::ParseBool(text);
  } else if (key == L"hsl") {
    info->bHSL = ui::ParseBool(text);
  } else if (key == L"svg") {
    info->bSvg = ui::ParseBool(text);
  } else if (key == L"svgownsize" || key == L"ownsize") {
    info->bSvgOwnSize = ui::ParseBool(text);
  } else if (key == L"double" || key == L"@2x") {
    info->bDoubleSize = ui::ParseBool(text);
  }
  // Other keys belong to other readers of image texts; ignored here.
}

// Reads `text` (a file name or key='value' pairs) into `info`.
void ParseInto(const std::wstring& text, TDrawInfo* info) {
  if (!LooksLikePairs(text)) {
    const std::wstring name = Trimmed(text);
    // A blank text leaves the name as it was, so a blank modify text keeps the image text's file.
    if (!name.empty()) info->sImageName = name;
    return;
  }
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    while (i < n && IsBlank(text[i])) ++i;
    if (i >= n) break;
    const size_t key_start = i;
    while (i < n && IsKeyChar(text[i])) ++i;
    const std::wstring key = text.substr(key_start, i - key_start);
    while (i < n && IsBlank(text[i])) ++i;
    // Pairs read before this point stay applied and the rest is dropped: "file='a.png' corner"
    // keeps the file and then stops at "corner".
    if (key.empty() || i >= n || text[i] != L'=') {
      LOG(WARNING) << "image text \"" << cr_base::SysWideToUTF8(text)
                   << "\": expected key='value' at offset " << key_start;
      return;
    }
    ++i;  // '='
    while (i < n && IsBlank(text[i])) ++i;
    std::wstring value;
    if (i < n && (text[i] == L'\'' || text[i] == L'"')) {
      const wchar_t quote = text[i++];
      // The same quote character ends the value, so the other kind of quote may appear inside it.
      const size_t end = text.find(quote, i);
      if (end == std::wstring::npos) {
        LOG(WARNING) << "image text \"" << cr_base::SysWideToUTF8(text)
                     << "\": missing closing quote for " << cr_base::SysWideToUTF8(key);
        // Without a closing quote, the rest of the text becomes the value.
        value = text.substr(i);
        i = n;
      } else {
        value = text.substr(i, end - i);
        i = end + 1;
      }
    } else {
      // An unquoted value runs to the next blank, as in "fade=200 hole=true".
      const size_t start = i;
      while (i < n && !IsBlank(text[i])) ++i;
      value = text.substr(start, i - start);
    }
    ApplyPair(key, value, info);
  }
}

}  // namespace

TDrawInfo::TDrawInfo() = default;

void TDrawInfo::Clear() {
  *this = TDrawInfo();
}

void TDrawInfo::Parse(const std::wstring& image_text,
                      const std::wstring& modify, CPaintManagerUI* pm) {
  // The cast makes the conditional a const CDPI*, so the call goes to the other overload and not
  // back into this one.
  Parse(image_text, modify, pm ? static_cast<const CDPI*>(pm->GetDPIObj()) : nullptr);
}

void TDrawInfo::Parse(const std::wstring& image_text,
                      const std::wstring& modify, const CDPI* dpi) {
  // Clearing first keeps any field of an earlier Parse from leaking into this one.
  Clear();
  sDrawString = image_text;
  sDrawModify = modify;
  ParseInto(image_text, this);
  if (!modify.empty()) ParseInto(modify, this);

  if (cr_base::EndsWith(sImageName, L".svg", false)) bSvg = true;
  const size_t dot = sImageName.rfind(L'.');
  if (dot != std::wstring::npos && dot >= 3 &&
      cr_base::EndsWith(std::wstring_view(sImageName).substr(0, dot), L"@2x", false))
    bDoubleSize = true;

  // Scaling comes after both texts, so a dest from either is scaled exactly once.
  if (dpi) rcDest = dpi->Scale(rcDest);
}
