#ifndef PLATFORM_BASE_STRINGS_SHOWABLE_TEXT_H_
#define PLATFORM_BASE_STRINGS_SHOWABLE_TEXT_H_

#include <string>

namespace cr_base {

// `text` from outside (a service's message, a file's key) made safe to show
// on one line, on screen or in a terminal: line breaks and tabs become
// blanks; other control characters and the marks that reorder text
// (bidirectional embeddings, overrides, isolates, direction marks) and the
// byte order mark are removed.
std::wstring TextSafeToShow(const std::wstring& text);

}  // namespace cr_base

#endif  // PLATFORM_BASE_STRINGS_SHOWABLE_TEXT_H_
