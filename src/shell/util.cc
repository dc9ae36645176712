#include "shell/util.h"

#include <cstdlib>
#include <mutex>
#include <sstream>
#include <vector>

#include "platform/base/file_path.h"
#include "platform/base/file_util.h"
#include "platform/base/logging.h"
#include "platform/base/path_service.h"
#include "platform/base/strings/string_split.h"
#include "platform/base/strings/stringprintf.h"
#include "platform/base/strings/sys_string_conversions.h"
#include "platform/os/single_instance.h"
#include "platform/os/spawn.h"

namespace {

// Results in the shell's convention.
constexpr uintptr_t kShellStarted = 33;
constexpr uintptr_t kShellFileNotFound = 2;

// Each entry of $BROWSER (colon separated) is a command line of
// blank-separated words; "%s" stands for the address, which is appended when
// no word holds it. The words are run directly, so nothing in the address is
// ever read by a shell.
bool OpenWithBrowserVariable(const std::string& address) {
  const char* browser = getenv("BROWSER");
  if (!browser || !*browser)
    return false;
  std::vector<std::string> commands;
  cr_base::SplitString(std::string(browser), ':', &commands);
  for (const std::string& command : commands) {
    std::vector<std::string> argv;
    std::istringstream words(command);
    bool has_address = false;
    for (std::string word; words >> word;) {
      for (size_t at = word.find("%s"); at != std::string::npos;
           at = word.find("%s", at + address.size())) {
        word.replace(at, 2, address);
        has_address = true;
      }
      argv.push_back(word);
    }
    if (argv.empty())
      continue;
    if (!has_address)
      argv.push_back(address);
    if (os::SpawnDetached(argv))
      return true;
  }
  return false;
}

std::wstring WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/')
    path.pop_back();
  return cr_base::SysUTF8ToWide(path);
}

// Holds a value computed on first use; a later call computes it again only
// while the held value is empty.
class HeldValue {
 public:
  template <class Compute>
  std::wstring Get(Compute compute) {
    std::lock_guard<std::mutex> hold(lock_);
    if (value_.empty())
      value_ = compute();
    return value_;
  }

 private:
  std::mutex lock_;
  std::wstring value_;
};

}  // namespace

uintptr_t ShellExeHelper(const std::wstring& address) {
  const std::string url = cr_base::SysWideToUTF8(address);
  uintptr_t result = kShellFileNotFound;
  // A text starting with "-" would be read as an option by the opener, not
  // as an address.
  if (!url.empty() && url[0] != '-') {
    if (os::SpawnDetached({"xdg-open", url}) || OpenWithBrowserVariable(url) ||
        os::SpawnDetached({"x-www-browser", url}))
      result = kShellStarted;
  }
  if (result <= 32) {
    LOG_AT(logging::LOG_WARNING, "util.cc", 344)
        << "ShellExeHelper url failed "
        << cr_base::StringPrintf("%lu", static_cast<unsigned long>(result));
  }
  return result;
}

std::wstring ProgramFolder() {
  static HeldValue* held = new HeldValue;
  return held->Get([] {
    const std::string exe = os::ExecutablePath();
    const size_t slash = exe.rfind('/');
    return cr_base::SysUTF8ToWide(slash == std::string::npos ? exe
                                                             : exe.substr(0, slash));
  });
}

std::wstring UserDataRoot() {
  static HeldValue* held = new HeldValue;
  return held->Get([] {
    cr_base::FilePath root;
    if (!cr_base::PathService::Get(cr_base::DIR_USER_DATA, &root)) {
      LOG(WARNING) << "no per-user data folder (neither XDG_DATA_HOME nor HOME)";
      return std::wstring();
    }
    if (!file_util::DirectoryExists(root) && !file_util::CreateDirectory(root))
      PLOG(WARNING) << "cannot create " << root.value();
    return WithoutTrailingSlash(root.value());
  });
}
