#include "shell/LogFile.h"

#include <string>

#include "platform/base/file_path.h"
#include "platform/base/file_util.h"
#include "platform/base/logging.h"
#include "platform/base/path_service.h"
#include "platform/base/strings/sys_string_conversions.h"
#include "shell/util.h"

namespace {

constexpr char kLogFileName[] = "uitool.log";
constexpr char kStateFolderName[] = "oxbrook";
constexpr size_t kMaxLogFileSize = 0x100000;

bool InitLogging(const std::string& path) {
  return logging::BaseInitLoggingImpl_built_with_NDEBUG(
      path, logging::LOG_ONLY_TO_FILE, logging::LOCK_LOG_FILE,
      logging::APPEND_TO_OLD_LOG_FILE,
      logging::DISABLE_DCHECK_FOR_NON_OFFICIAL_RELEASE_BUILDS, kMaxLogFileSize);
}

// $XDG_STATE_HOME/oxbrook/uitool.log (the folder made when missing), or an
// empty path when there is no state folder.
std::string FallbackLogPath() {
  cr_base::FilePath state;
  if (!cr_base::PathService::Get(cr_base::DIR_USER_STATE, &state))
    return std::string();
  cr_base::FilePath folder = state.Append(kStateFolderName);
  if (!file_util::CreateDirectory(folder))
    return std::string();
  return folder.Append(kLogFileName).value();
}

}  // namespace

bool OpenLogFile() {
  logging::SetShowErrorDialogs(true);
  // Installed programs usually sit in a folder the user cannot write to;
  // trying the open is the one reliable test of that. The open itself refuses
  // a file that is not safe to write (see logging's file rules).
  const std::string beside_program =
      cr_base::SysWideToUTF8(ProgramFolder()) + "/" + kLogFileName;
  bool opened = InitLogging(beside_program);
  logging::SetMinLogLevel(-1);
  if (!opened) {
    const std::string fallback = FallbackLogPath();
    opened = !fallback.empty() && InitLogging(fallback);
    if (opened) {
      LOG(WARNING) << "cannot write the log " << beside_program
                   << "; logging here instead";
    }
  }
  return opened;
}
