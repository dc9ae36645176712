#ifndef CTL_CTLREPORT_H_
#define CTL_CTLREPORT_H_

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ctl/CustomSet.h"

// Everything one run of oxbrookctl tells its caller: in words, or with
// --json as one JSON object on stdout. Messages for the user go to stderr
// when something failed, to stdout otherwise.
class CtlReport {
 public:
  CtlReport(const char* command, bool json);

  // The run succeeded with `message` (may be empty).
  void Succeeded(const std::wstring& message);
  // The run failed with `message`, shown as it stands on stderr (control and
  // direction-override characters removed: it may come from the service).
  void Failed(const std::wstring& message);

  // Something the user should know although the run goes on; on stderr.
  void Warn(const std::wstring& warning);

  // Extra results, printed by Print: the settings of `show` (with the text
  // itself), the changes of `diff`, the refused values of `apply` or `diff`.
  void AddSettings(const OptionSettingList& set);
  void AddChanges(const std::vector<Change>& changes);
  void AddRefusals(const std::vector<Refusal>& refusals);

  // Writes everything gathered.
  void Print() const;

 private:
  bool json_;
  bool ok_ = true;
  std::string message_;
  std::vector<std::string> warnings_;
  std::string settings_text_;
  std::vector<std::string> lines_;  // what the text output shows besides the message
  nlohmann::json object_;
};

// `text` made safe to show in a terminal: no control characters (a line
// break becomes a blank) and no bidirectional overrides, at most `limit`
// characters with "…" where it was cut.
std::wstring ShowableText(const std::wstring& text, size_t limit = 1000);

#endif  // CTL_CTLREPORT_H_
