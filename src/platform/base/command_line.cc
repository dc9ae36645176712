/*
 * Parses an argument list into a program path, a map of lower-cased switch names to values, and a
 * list of plain arguments. One process-wide instance is kept behind a mutex. Init builds it from
 * argc/argv. ForCurrentProcess builds it from /proc/self/cmdline on first use when Init never ran.
 * Reset deletes it.
 */
#include "platform/base/command_line.h"

#include <mutex>

#include "platform/base/file_util.h"
#include "platform/base/strings/string_util.h"
#include "platform/base/strings/sys_string_conversions.h"

namespace cr_base {

namespace {

constinit std::mutex g_current_process_lock;
// Owned here; pointers handed out by ForCurrentProcess must not be used after Reset deletes the
// object.
CommandLine* g_current_process = nullptr;  // guarded by the lock above

// Each argument in the file ends with a NUL, so "a\0b\0" gives {"a", "b"}. The final NUL only ends
// the loop and adds no empty item, while an empty argument in the middle ("a\0\0b") stays as "".
// An unreadable file gives an empty list.
std::vector<std::string> ReadProcessCommandLine() {
  std::string data;
  file_util::ReadFileToString(FilePath("/proc/self/cmdline"), &data);
  std::vector<std::string> argv;
  size_t start = 0;
  while (start < data.size()) {
    size_t end = data.find('\0', start);
    if (end == std::string::npos)
      end = data.size();
    argv.push_back(data.substr(start, end - start));
    start = end + 1;
  }
  return argv;
}

bool IsStringASCII(const std::string& text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) > 0x7F)
      return false;
  }
  return true;
}

// "--name=value", "--name" or "-name"; false for anything else.
bool ParseSwitch(const std::string& item, std::string* name, std::string* value) {
  // Example: "--Foo=Bar" has prefix 2 and '=' at 5, so the name is "Foo" (lower-cased to "foo")
  // and the value is "Bar"; "---x" gives the name "-x".
  size_t prefix = item.starts_with("--") ? 2 : item.starts_with("-") ? 1 : 0;
  if (prefix == 0)
    return false;
  size_t equals = item.find('=', prefix);
  std::string switch_name = item.substr(prefix, equals == std::string::npos ? equals : equals - prefix);
  if (switch_name.empty())
    return false;
  *name = StringToLowerASCII(switch_name);
  *value = equals == std::string::npos ? std::string() : item.substr(equals + 1);
  return true;
}

}  // namespace

CommandLine::CommandLine(const std::vector<std::string>& argv) {
  if (argv.empty())
    return;
  program_ = FilePath(argv[0]);
  bool parse_switches = true;
  std::string name;
  std::string value;
  for (size_t i = 1; i < argv.size(); ++i) {
    const std::string& item = argv[i];
    // Once "--" is seen, every later item, including another "--", is an argument.
    if (parse_switches && item == "--") {
      parse_switches = false;
    } else if (parse_switches && ParseSwitch(item, &name, &value)) {
      // Plain assignment lets a later duplicate overwrite an earlier one.
      switches_[name] = value;
    } else {
      args_.push_back(item);
    }
  }
}

// static
bool CommandLine::Init(int argc, const char* const* argv) {
  std::lock_guard<std::mutex> guard(g_current_process_lock);
  if (g_current_process)
    return false;
  std::vector<std::string> items;
  if (argc <= 0 || !argv) {
    items = ReadProcessCommandLine();
  } else {
    // A null element becomes an empty argument instead of being skipped, so later items keep their
    // positions.
    for (int i = 0; i < argc; ++i)
      items.emplace_back(argv[i] ? argv[i] : "");
  }
  g_current_process = new CommandLine(items);
  return true;
}

// static
CommandLine* CommandLine::ForCurrentProcess() {
  std::lock_guard<std::mutex> guard(g_current_process_lock);
  if (!g_current_process)
    g_current_process = new CommandLine(ReadProcessCommandLine());
  return g_current_process;
}

// static
void CommandLine::Reset() {
  std::lock_guard<std::mutex> guard(g_current_process_lock);
  delete g_current_process;
  g_current_process = nullptr;
}

bool CommandLine::HasSwitch(const std::string& name) const {
  return switches_.count(StringToLowerASCII(name)) != 0;
}

std::string CommandLine::GetSwitchValueASCII(const std::string& name) const {
  auto it = switches_.find(StringToLowerASCII(name));
  if (it == switches_.end() || !IsStringASCII(it->second))
    return std::string();
  return it->second;
}

std::wstring CommandLine::GetSwitchValueNative(const std::string& name) const {
  auto it = switches_.find(StringToLowerASCII(name));
  return it == switches_.end() ? std::wstring() : SysUTF8ToWide(it->second);
}

}  // namespace cr_base
