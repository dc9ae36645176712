// oxbrookctl: the panel's server operations from a terminal, for scripts and
// scheduled restarts. No window and no single-instance lock: it runs beside
// the panel and beside other copies of itself.

#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "PublicModel/threads/BelvoThread.h"
#include "ctl/CtlCommands.h"
#include "ctl/CtlOptions.h"
#include "platform/base/at_exit.h"
#include "platform/base/command_line.h"
#include "platform/base/file_path.h"
#include "platform/base/file_util.h"
#include "platform/base/logging.h"
#include "platform/base/path_service.h"
#include "platform/http/http_lib.h"
#include "shell/SkinArchive.h"
#include "skin/SkinResources.h"

namespace {

constexpr char kAppFolderName[] = "oxbrook";
constexpr char kLogFileName[] = "oxbrookctl.log";
constexpr size_t kMaxLogFileSize = 1024 * 1024;

// Log lines go to the state folder, never into the output a script reads.
// Without a log file they are dropped.
void OpenCtlLog() {
  cr_base::FilePath folder;
  if (cr_base::PathService::Get(cr_base::DIR_USER_STATE, &folder)) {
    folder = folder.Append(kAppFolderName);
    if (file_util::CreateDirectory(folder, 0700) &&
        logging::BaseInitLoggingImpl_built_with_NDEBUG(
            folder.Append(kLogFileName).value(), logging::LOG_ONLY_TO_FILE,
            logging::LOCK_LOG_FILE, logging::APPEND_TO_OLD_LOG_FILE,
            logging::DISABLE_DCHECK_FOR_NON_OFFICIAL_RELEASE_BUILDS, kMaxLogFileSize))
      return;
  }
  logging::SetLogMessageHandler(
      [](int, const char*, int, size_t, const std::string&) { return true; });
}

// A script that asked for JSON gets an object even for arguments it got wrong.
void PrintUsageError(const std::string& error, const std::vector<std::string>& arguments) {
  std::fprintf(stderr, "oxbrookctl: %s\n运行 oxbrookctl --help 查看用法\n", error.c_str());
  if (std::find(arguments.begin(), arguments.end(), "--json") != arguments.end()) {
    const nlohmann::json object = {{"ok", false}, {"message", error}};
    std::printf("%s\n", object.dump(2, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  // A closed output pipe or a reset connection must not kill the tool.
  signal(SIGPIPE, SIG_IGN);

  const std::vector<std::string> arguments(argv + 1, argv + argc);
  CtlOptions options;
  std::string error;
  if (!ParseCtlOptions(arguments, &options, &error)) {
    PrintUsageError(error, arguments);
    return kExitUsage;
  }
  if (options.help) {
    std::fputs(CtlUsage().c_str(), stdout);
    return kExitSucceeded;
  }
  if (options.version) {
    std::printf("oxbrookctl %s\n", OXBROOK_VERSION);
    return kExitSucceeded;
  }

  cr_base::AtExitManager at_exit;
  cr_base::CommandLine::Init(argc, argv);
  cr_base::PathService::SetAppFolderName(kAppFolderName);
  OpenCtlLog();
  libcurlGlobalInit();
  RegisterSkinResources();
  InstallSkinArchive();

  const int status = RunCtlCommand(options);
  BelvoThread::ShutdownBlockingPool();
  return status;
}
