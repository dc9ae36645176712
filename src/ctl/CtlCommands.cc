/*
 * Carries out one parsed command and turns its outcome into an exit status. RunCtlCommand builds a
 * report, hands the service commands to RunServiceCommand and handles show and diff locally, then
 * prints the report once at the end. Service commands gather and check their input before reading
 * the token, so a bad file or preset stops the run with the usage status and nothing sent. A
 * settings file is read, merged onto the remembered custom set and checked against the schema
 * rules, and any refusal stops both apply and diff.
 */
#include "ctl/CtlCommands.h"

#include <memory>
#include <string>

#include "ctl/CtlReport.h"
#include "ctl/CustomSet.h"
#include "ctl/ServiceCall.h"
#include "ctl/SmallFile.h"
#include "ctl/TokenSource.h"
#include "model/LocalSettings.h"
#include "model/PresetText.h"
#include "platform/base/strings/sys_string_conversions.h"
#include "service/ServerApi.h"
#include "shell/SkinArchive.h"

namespace {

using Command = CtlOptions::Command;

// What the panel says when each operation succeeds.
constexpr wchar_t kVerifySucceeded[] = L"令牌有效";
constexpr wchar_t kUpdateConfigSucceeded[] = L"更新配置成功，请5~10分钟后再尝试连接";
constexpr wchar_t kRebootSucceeded[] = L"服务重启成功，请5~10分钟后再尝试连接";
constexpr wchar_t kCleanRemoteFilesSucceeded[] = L"删除存档成功";

// A settings file is a few kilobytes; this is far beyond any.
constexpr size_t kMaxSettingsFileSize = 1024 * 1024;

// Token files, parse errors and service bodies arrive as UTF-8, while the report takes wide
// strings.
std::wstring Wide(const std::string& text) {
  return cr_base::SysUTF8ToWide(text);
}

// Sends `request` and reports the outcome.
int Send(std::shared_ptr<EasyHttpRequest> request, const wchar_t* success_message,
         CtlReport* report) {
  // Blocks until the request finishes; a transport failure and a refusal from the service both
  // come back with success false, so both end with status 1.
  const ServiceReply reply = RunServiceRequest(std::move(request));
  if (!reply.success) {
    report->Failed(ServerApi::FailureMessage(reply.body));
    return kExitServiceFailed;
  }
  report->Succeeded(success_message);
  return kExitSucceeded;
}

// The settings a --file run would remember and send, the remembered set it
// starts from, and the values the rules refuse.
struct FileOutcome {
  OptionSettingList remembered;
  OptionSettingList merged;
  std::vector<Refusal> refusals;
};

// False when the file cannot be used (reported).
bool ReadSettingsFile(const std::string& path, FileOutcome* outcome, CtlReport* report) {
  // All three lists of `outcome` are filled only on success; on a read or parse failure `error`
  // holds the message of whichever step failed.
  std::string text;
  std::string error;
  OptionSettingList pairs;
  if (!ReadSmallRegularFile(path, kMaxSettingsFileSize, &text, &error) ||
      !ParseSettingsText(text, &pairs, &error)) {
    report->Failed(Wide(error));
    return false;
  }
  const std::vector<EditItemModel> schema = LoadSchema();
  // Merging starts from the remembered set with schema defaults filled in, so the refusals cover
  // every value that would be sent, not only the pairs in the file.
  outcome->remembered = RememberedCustomSet(schema);
  outcome->merged = MergeSettings(outcome->remembered, pairs);
  outcome->refusals = CheckSettings(schema, outcome->merged);
  return true;
}

void ReportRefusals(const std::vector<Refusal>& refusals, CtlReport* report) {
  report->AddRefusals(refusals);
  // The count is the number of refused values, e.g. three refusals give a message carrying 3.
  report->Failed(L"有 " + std::to_wstring(refusals.size()) + L" 项设置不合格，未发送任何设置");
}

int RunServiceCommand(const CtlOptions& options, CtlReport* report) {
  // Input first: a file that cannot be sent needs no token.
  FileOutcome file;
  std::wstring config;
  if (options.command == Command::kApply) {
    if (options.preset >= 0) {
      // An empty text means the preset has no settings file in the skin; it is refused before the
      // token is read.
      config = LoadPresetText(options.preset, ReadSkinFile);
      if (config.empty()) {
        report->Failed(L"程序中缺少这个预设的设置文件");
        return kExitUsage;
      }
    } else {
      if (!ReadSettingsFile(options.file, &file, report))
        return kExitUsage;
      if (!file.refusals.empty()) {
        ReportRefusals(file.refusals, report);
        return kExitUsage;
      }
      // What is sent is the whole merged set, not just the pairs the file names.
      config = file.merged.ToFileText();
    }
  }

  std::string token_utf8;
  std::string error;
  // The token is read only after the input passed, so a usage error in the input never touches it.
  if (!ReadToken(options.token_file, &token_utf8, &error)) {
    report->Failed(Wide(error));
    return kExitUsage;
  }
  const std::wstring token = Wide(token_utf8);

  switch (options.command) {
    case Command::kVerify:
      return Send(ServerApi::VerifyToken(token), kVerifySucceeded, report);
    case Command::kReboot:
      return Send(ServerApi::RebootServer(token), kRebootSucceeded, report);
    case Command::kWipe:
      return Send(ServerApi::CleanRemoteFiles(token), kCleanRemoteFilesSucceeded, report);
    case Command::kApply:
      // As the panel's custom save: remembered first, sent whatever the
      // write's outcome.
      if (options.preset < 0 && !SaveOptionSettings(file.merged))
        report->Warn(L"注意：自定义设置未能保存到本地，仍将发送");
      // Only the file path saves locally; a preset run sends the preset text and leaves the
      // remembered set as it was.
      return Send(ServerApi::UpdateConfig(token, config), kUpdateConfigSucceeded, report);
    // Show, diff and none never get here, since NeedsService is false for each of them.
    default:
      return kExitUsage;
  }
}

}  // namespace

int RunCtlCommand(const CtlOptions& options) {
  CtlReport report(CommandName(options.command), options.json);
  int status = kExitSucceeded;
  if (NeedsService(options.command)) {
    status = RunServiceCommand(options, &report);
  } else if (options.command == Command::kShow) {
    // Show prints the remembered set with schema defaults filled in, with an empty success
    // message.
    report.AddSettings(RememberedCustomSet(LoadSchema()));
    report.Succeeded(std::wstring());
  } else if (options.command == Command::kDiff) {
    FileOutcome file;
    if (!ReadSettingsFile(options.file, &file, &report)) {
      status = kExitUsage;
    } else {
      // Changes are added before the refusal check, so a diff with refused values still lists what
      // it would change while ending with status 2.
      report.AddChanges(Differences(file.remembered, file.merged));
      if (!file.refusals.empty()) {
        ReportRefusals(file.refusals, &report);
        status = kExitUsage;
      } else {
        // Equal lists get a message of their own; otherwise the change lines speak for themselves.
        report.Succeeded(file.remembered.settings() == file.merged.settings()
                             ? L"没有任何改变"
                             : std::wstring());
      }
    }
  }
  // Printed once whatever path was taken, so every error recorded above reaches the user.
  report.Print();
  return status;
}
