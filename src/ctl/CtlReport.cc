/*
 * Collects one run's outcome and writes it once, either as words or as a JSON object. The Add
 * methods record their results both as JSON fields and as lines for the text form, so Print can
 * choose either without rebuilding anything. Succeeded and Failed set the final status and
 * message, and the last call wins. Text that may come from a file or the service passes through
 * ShowableText before it is stored.
 */
#include "ctl/CtlReport.h"

#include <cstdio>

#include "platform/base/strings/showable_text.h"
#include "platform/base/strings/sys_string_conversions.h"

namespace {

std::string Utf8(const std::wstring& text) {
  return cr_base::SysWideToUTF8(text);
}

// Writes the bytes as they stand, with no added newline and no conversion.
void Write(FILE* stream, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

}  // namespace

std::wstring ShowableText(const std::wstring& text, size_t limit) {
  std::wstring shown = cr_base::TextSafeToShow(text);
  // The cut keeps `limit` characters and adds one more, e.g. 1500 characters with the default
  // limit become 1001.
  if (shown.size() > limit) {
    shown.resize(limit);
    shown += L'…';
  }
  return shown;
}

CtlReport::CtlReport(const char* command, bool json)
    : json_(json), object_({{"command", command}}) {}

void CtlReport::Succeeded(const std::wstring& message) {
  ok_ = true;
  // Success messages are stored unfiltered; only Failed runs its message through ShowableText.
  message_ = Utf8(message);
}

void CtlReport::Failed(const std::wstring& message) {
  ok_ = false;
  message_ = Utf8(ShowableText(message));
}

void CtlReport::Warn(const std::wstring& warning) {
  warnings_.push_back(Utf8(warning));
}

void CtlReport::AddSettings(const OptionSettingList& set) {
  nlohmann::json settings = nlohmann::json::array();
  for (const OptionSetting& pair : set.settings())
    settings.push_back({{"key", Utf8(pair.key)}, {"value", Utf8(pair.value)}});
  object_["settings"] = std::move(settings);
  // The game's own file format, line breaks included.
  settings_text_ = Utf8(set.ToFileText()) + "\r\n";
  object_["text"] = settings_text_;
}

void CtlReport::AddChanges(const std::vector<Change>& changes) {
  nlohmann::json list = nlohmann::json::array();
  for (const Change& change : changes) {
    const std::string key = Utf8(ShowableText(change.key));
    const std::string after = Utf8(ShowableText(change.after));
    // A key new to the set shows as + with a null before in JSON; a changed key shows as ~ with
    // both values.
    if (change.before) {
      const std::string before = Utf8(ShowableText(*change.before));
      list.push_back({{"key", key}, {"before", before}, {"after", after}});
      lines_.push_back("~ " + key + ": " + before + " -> " + after);
    } else {
      list.push_back({{"key", key}, {"before", nullptr}, {"after", after}});
      lines_.push_back("+ " + key + ": " + after);
    }
  }
  object_["changes"] = std::move(list);
}

void CtlReport::AddRefusals(const std::vector<Refusal>& refusals) {
  nlohmann::json list = nlohmann::json::array();
  for (const Refusal& refusal : refusals) {
    const std::string key = Utf8(ShowableText(refusal.key));
    const std::string value = Utf8(ShowableText(refusal.value));
    const std::string reason = Utf8(refusal.reason);
    list.push_back({{"key", key}, {"value", value}, {"reason", reason}});
    // The reason is not filtered, since it comes from the settings rules rather than from the
    // file.
    lines_.push_back(key + "=" + value + "：" + reason);
  }
  object_["refusals"] = std::move(list);
}

void CtlReport::Print() const {
  if (json_) {
    // Works on a copy of the gathered object, so Print stays const and leaves the report
    // unchanged.
    nlohmann::json object = object_;
    object["ok"] = ok_;
    object["message"] = message_;
    if (!warnings_.empty())
      object["warnings"] = warnings_;
    // Invalid UTF-8 is replaced instead of throwing, and the JSON goes to stdout even when the run
    // failed.
    Write(stdout, object.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
  } else {
    // Empty unless show added settings; the detail lines follow on stdout, or on stderr after a
    // failure.
    Write(stdout, settings_text_);
    FILE* detail_stream = ok_ ? stdout : stderr;
    for (const std::string& line : lines_)
      Write(detail_stream, line + "\n");
  }
  for (const std::string& warning : warnings_)
    Write(stderr, warning + "\n");
  // The message is the last line, on stderr when the run failed, so a script
  // reads it there whatever the output format.
  if (!ok_)
    Write(stderr, message_ + "\n");
  else if (!json_ && !message_.empty())
    Write(stdout, message_ + "\n");
  std::fflush(stdout);
  std::fflush(stderr);
}
