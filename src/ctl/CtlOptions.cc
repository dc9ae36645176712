/*
 * Turns the program's arguments into a CtlOptions and answers questions about commands from one
 * table. ParseCtlOptions resets the options, reads each argument in turn and stops at the first
 * error; CheckCombination then judges the whole, that is, which options go with which command and
 * which ones a command needs. CommandName and NeedsService read the same rows of the command
 * table, so a command added there gains both its typed name and its need for the service. Preset
 * names map to their index in mode order.
 */
#include "ctl/CtlOptions.h"

#include <optional>
#include <string_view>

namespace {

// One command: the word typed for it, its enum value, and whether it talks to the service and so
// needs a token.
struct CommandRow {
  const char* name;
  CtlOptions::Command command;
  bool service;
};

constexpr CommandRow kCommands[] = {
    {"verify", CtlOptions::Command::kVerify, true},
    {"reboot", CtlOptions::Command::kReboot, true},
    {"wipe", CtlOptions::Command::kWipe, true},
    {"apply", CtlOptions::Command::kApply, true},
    {"show", CtlOptions::Command::kShow, false},
    {"diff", CtlOptions::Command::kDiff, false},
};

// The preset names in mode order.
constexpr const char* kPresetNames[] = {"standard", "high-drop", "hardcore"};

std::optional<CtlOptions::Command> CommandNamed(std::string_view name) {
  for (const CommandRow& row : kCommands) {
    if (name == row.name)
      return row.command;
  }
  return std::nullopt;
}

int PresetNamed(std::string_view name) {
  // The bound 3 is the number of entries in kPresetNames; e.g. "hardcore" returns 2 and any other
  // name returns -1.
  for (int mode = 0; mode < 3; ++mode) {
    if (name == kPresetNames[mode])
      return mode;
  }
  return -1;
}

// Checks the combination once every argument is read.
bool CheckCombination(const CtlOptions& options, std::string* error) {
  using Command = CtlOptions::Command;
  // Help and version end the checks, so they pass with any other arguments, even without a
  // command.
  if (options.help || options.version)
    return true;
  if (options.command == Command::kNone) {
    *error = "缺少命令（verify、reboot、wipe、apply、show、diff 之一）";
    return false;
  }
  if (options.yes && options.command != Command::kWipe) {
    *error = "--yes 只用于 wipe";
    return false;
  }
  if (options.preset >= 0 && options.command != Command::kApply) {
    *error = "--preset 只用于 apply";
    return false;
  }
  const bool takes_file = options.command == Command::kApply || options.command == Command::kDiff;
  if (!options.file.empty() && !takes_file) {
    *error = "--file 只用于 apply 和 diff";
    return false;
  }
  switch (options.command) {
    case Command::kWipe:
      if (!options.yes) {
        *error = "wipe 会删除服务器上的全部存档，且无法恢复；确认请加上 --yes";
        return false;
      }
      break;
    case Command::kApply:
      // Exactly one of the two must be given: with both, or with neither, the two sides are equal
      // and the run is refused.
      if ((options.preset >= 0) == !options.file.empty()) {
        *error = "apply 需要 --preset NAME 或 --file PATH 其中之一";
        return false;
      }
      break;
    case Command::kDiff:
      if (options.file.empty()) {
        *error = "diff 需要 --file PATH";
        return false;
      }
      break;
    default:
      break;
  }
  return true;
}

}  // namespace

bool ParseCtlOptions(const std::vector<std::string>& arguments, CtlOptions* options,
                     std::string* error) {
  *options = CtlOptions();
  for (size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    // "--name=value" is read as "--name value".
    std::optional<std::string> attached;
    // Only long options are split, so -h=x stays whole and is refused as unknown; the first equals
    // sign splits, so --file=a=b gives the path a=b.
    if (argument.starts_with("--")) {
      const size_t equals = argument.find('=');
      if (equals != std::string_view::npos) {
        attached = std::string(argument.substr(equals + 1));
        argument = argument.substr(0, equals);
      }
    }
    // Takes the attached value or else consumes the next argument whatever it looks like, so
    // --file --json reads --json as the path; an empty value such as --file= is refused.
    auto value = [&](std::string* out) {
      if (attached) {
        *out = *attached;
      } else if (i + 1 < arguments.size()) {
        *out = arguments[++i];
      } else {
        *error = std::string(argument) + " 缺少取值";
        return false;
      }
      if (out->empty()) {
        *error = std::string(argument) + " 的取值为空";
        return false;
      }
      return true;
    };
    // Flags take no value: --json=1 is an error rather than being read as true.
    auto flag = [&](bool* out) {
      if (attached) {
        *error = std::string(argument) + " 不带取值";
        return false;
      }
      *out = true;
      return true;
    };

    bool ok = true;
    if (argument == "--help" || argument == "-h") {
      ok = flag(&options->help);
    } else if (argument == "--version") {
      ok = flag(&options->version);
    } else if (argument == "--json") {
      ok = flag(&options->json);
    } else if (argument == "--yes") {
      ok = flag(&options->yes);
    } else if (argument == "--file") {
      // A repeated option is accepted and the last value wins, e.g. --file a --file b keeps b.
      ok = value(&options->file);
    } else if (argument == "--token-file") {
      ok = value(&options->token_file);
    } else if (argument == "--preset") {
      std::string name;
      ok = value(&name);
      // The assignment also stores -1 for an unknown name, though the run stops with the error.
      if (ok && (options->preset = PresetNamed(name)) < 0) {
        *error = "未知的预设 \"" + name + "\"（可选 standard、high-drop、hardcore）";
        ok = false;
      }
    } else if (argument == "--token") {
      // A token on the command line shows in the process list and the
      // shell's history.
      *error = "令牌不能写在命令行上：请用 --token-file PATH 或环境变量 OXBROOK_TOKEN";
      ok = false;
    } else if (argument.starts_with("-")) {
      *error = "未知的选项 " + std::string(argument);
      ok = false;
    } else if (options->command != CtlOptions::Command::kNone) {
      *error = "多余的参数 \"" + std::string(argument) + "\"";
      // Only one positional word is taken: after a command, any further word, even another command
      // name, is refused.
      ok = false;
    } else if (std::optional<CtlOptions::Command> command = CommandNamed(argument)) {
      options->command = *command;
    } else {
      *error = "未知的命令 \"" + std::string(argument) + "\"";
      ok = false;
    }
    if (!ok)
      return false;
  }
  // Runs once every argument has been read, since options may come before or after the command.
  return CheckCombination(*options, error);
}

const char* CommandName(CtlOptions::Command command) {
  for (const CommandRow& row : kCommands) {
    if (row.command == command)
      return row.name;
  }
  // kNone has no row, so it gets an empty name.
  return "";
}

bool NeedsService(CtlOptions::Command command) {
  for (const CommandRow& row : kCommands) {
    if (row.command == command)
      return row.service;
  }
  // Commands without a row, such as kNone, are taken as needing no service.
  return false;
}

std::string CtlUsage() {
  // Returned as one raw string literal, so its line breaks and indentation print exactly as
  // written.
  return R"(用法：oxbrookctl [选项] 命令

在终端里管理租用的游戏服务器，供脚本和定时任务使用。

命令：
  verify                 检查令牌是否有效
  reboot                 重启服务器
  wipe --yes             删除服务器上的全部存档（无法恢复，必须加 --yes）
  apply --preset NAME    应用预设：standard（标准模式）、high-drop（超高爆率）、
                         hardcore（硬核模式）
  apply --file PATH      应用自定义设置：PalWorldSettings.ini，或含有
                         OptionSettings=(...) 一行的文本；与面板记住的自定义
                         设置合并，逐项检查，全部合格才发送，并像面板保存时一样记住
  show                   把记住的自定义设置以 PalWorldSettings.ini 的格式输出
  diff --file PATH       列出 apply --file PATH 会改变哪些设置

选项：
  --token-file PATH      从文件读取订单令牌（文件不得允许同组或其他用户读取，
                         例如 chmod 600）；不给时读取环境变量 OXBROOK_TOKEN。
                         令牌不能写在命令行上。
  --json                 以 JSON 输出结果
  --help                 显示本帮助
  --version              显示版本

退出状态：0 成功；1 服务拒绝了请求或无法连接；2 用法错误或输入不合格（未发送任何请求）。
失败时，服务给出的消息或“服务器连接失败，请稍后再试”写在标准错误上。
)";
}
