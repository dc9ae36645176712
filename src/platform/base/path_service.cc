/*
 * Resolves well-known paths by key: Get first checks the override map, then computes the path from
 * the environment, the password database or /proc. Overrides and the app folder name share one
 * never-freed state object under one mutex. The folder name is copied out under the lock, so
 * lookups and folder creation run unlocked. Only DIR_LOCAL_APP_SETTINGS has a side effect: it
 * creates its folder.
 */
#include "platform/base/path_service.h"

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <vector>

#include "platform/base/file_util.h"

namespace cr_base {

namespace {

struct PathServiceState {
  std::mutex lock;
  std::map<int, FilePath> overrides;
  std::string app_folder_name;
};

PathServiceState& State() {
  static auto* state = new PathServiceState;
  return *state;
}

FilePath HomeDirectory() {
  const char* home = getenv("HOME");
  // Only an absolute HOME is used; a relative one falls back to the password entry.
  if (home && home[0] == '/')
    return FilePath(home);
  std::vector<char> buffer(16384);
  // getpwuid_r stores the entry's strings in the caller's buffer, so result points into the entry
  // and buffer here.
  struct passwd entry;
  struct passwd* result = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result &&
      result->pw_dir) {
    return FilePath(result->pw_dir);
  }
  // An empty path tells callers that no home folder was found.
  return FilePath();
}

// An XDG base folder: the variable when it holds an absolute path, else the
// default below the home folder.
FilePath XdgDirectory(const char* variable, const char* default_below_home) {
  const char* value = getenv(variable);
  if (value && value[0] == '/')
    return FilePath(value);
  FilePath home = HomeDirectory();
  return home.empty() ? FilePath() : home.Append(default_below_home);
}

bool GetExecutablePath(FilePath* result) {
  std::vector<char> buffer(4096);
  for (;;) {
    ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0)
      return false;
    // readlink neither terminates nor reports truncation, so a result that fills the buffer may be
    // cut off. The buffer then doubles (4096, 8192, ...) until the result fits with room to spare.
    if (static_cast<size_t>(length) < buffer.size()) {
      *result = FilePath(std::string(buffer.data(), static_cast<size_t>(length)));
      return true;
    }
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace

// static
bool PathService::Get(int key, FilePath* result) {
  PathServiceState& state = State();
  std::string app_folder_name;
  {
    std::lock_guard<std::mutex> guard(state.lock);
    auto it = state.overrides.find(key);
    if (it != state.overrides.end()) {
      *result = it->second;
      return true;
    }
    // Copied so that the steps below run without the lock.
    app_folder_name = state.app_folder_name;
  }

  FilePath path;
  switch (key) {
    case FILE_EXE:
      if (!GetExecutablePath(&path))
        return false;
      break;
    case DIR_EXE:
      if (!GetExecutablePath(&path))
        return false;
      path = path.DirName();
      break;
    case DIR_CURRENT:
      if (!file_util::GetCurrentDirectory(&path))
        return false;
      break;
    case DIR_TEMP: {
      const char* tmp = getenv("TMPDIR");
      // As with HOME, a non-absolute TMPDIR is ignored.
      path = FilePath(tmp && tmp[0] == '/' ? tmp : "/tmp");
      break;
    }
    case DIR_LOCAL_APP_SETTINGS:
      path = XdgDirectory("XDG_CONFIG_HOME", ".config");
      if (path.empty())
        return false;
      path = path.Append(app_folder_name);
      // Private: what the panel remembers there is the user's own.
      if (!file_util::CreateDirectory(path, 0700))
        return false;
      break;
    case DIR_USER_DATA:
      path = XdgDirectory("XDG_DATA_HOME", ".local/share");
      break;
    case DIR_USER_STATE:
      path = XdgDirectory("XDG_STATE_HOME", ".local/state");
      break;
    default:
      return false;
  }
  // Catches the XDG cases where neither the variable nor a home folder gave a path.
  if (path.empty())
    return false;
  *result = path;
  return true;
}

// static
bool PathService::Override(int key, const FilePath& path) {
  // Empty overrides are refused, so Get never returns an empty path.
  if (path.empty())
    return false;
  PathServiceState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  // Replaces any earlier override for the key.
  state.overrides[key] = path;
  return true;
}

// static
void PathService::RemoveOverride(int key) {
  PathServiceState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  state.overrides.erase(key);
}

// static
void PathService::SetAppFolderName(const std::string& name) {
  PathServiceState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  state.app_folder_name = name;
}

}  // namespace cr_base
