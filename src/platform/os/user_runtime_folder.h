#ifndef PLATFORM_OS_USER_RUNTIME_FOLDER_H_
#define PLATFORM_OS_USER_RUNTIME_FOLDER_H_

#include <string>

#include "platform/base/scoped_fd.h"

namespace os {

// The folder for this user's locks and sockets, which no other user can
// reach. Usually $XDG_RUNTIME_DIR; it is used only when it is an absolute
// path to a folder (not a link) owned by this user with mode 0700. Otherwise
// the fallback is `FallbackRuntimeFolder()`, made with mode 0700 when
// missing, and refused when it is a link, belongs to someone else or has
// another mode: another local user could have made it to catch what we put
// there. Opened as a folder handle, so what was checked is what is used; an
// invalid handle (the reason logged) when there is no safe folder.
cr_base::ScopedFD OpenUserRuntimeFolder();

// $TMPDIR (or /tmp) + "/runtime-" + the effective user id.
std::string FallbackRuntimeFolder();

}  // namespace os

#endif  // PLATFORM_OS_USER_RUNTIME_FOLDER_H_
