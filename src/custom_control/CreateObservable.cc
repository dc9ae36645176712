/*
 * Picks the Observable wrapper for a control by comparing its GetClass name with a fixed table. It
 * then checks with dynamic_cast that the control really is the matching host type. A name without
 * a row, a null class name or a failed check falls back to a plain ObservableControl; only a null
 * control gives null.
 */
#include "custom_control/CreateObservable.h"

#include <cwchar>

#include "custom_control/ObservableButton.h"
#include "custom_control/ObservableCombo.h"
#include "custom_control/ObservableComboBox.h"
#include "custom_control/ObservableEdit.h"
#include "custom_control/ObservableGifAnim.h"
#include "custom_control/ObservableLabel.h"
#include "custom_control/ObservableList.h"
#include "custom_control/ObservableOption.h"
#include "custom_control/ObservableRichEdit.h"
#include "custom_control/ObservableRollText.h"
#include "custom_control/ObservableTab.h"
#include "platform/base/logging.h"
#include "platform/base/strings/sys_string_conversions.h"

namespace observable_util {

namespace {

// The wrapper of class `Observable` when `control` really is a `Host`; null
// when it only carries the name.
template <class Observable, class Host>
std::unique_ptr<ObservableControl> MakeChecked(CControlUI* control) {
  // A control whose GetClass returns this name but which derives from another class yields null
  // here.
  Host* host = dynamic_cast<Host*>(control);
  if (!host)
    return nullptr;
  return std::make_unique<Observable>(host);
}

// ListExUI has no typed host: ObservableList takes the CControlUI as it is, so this row never
// fails and never logs.
std::unique_ptr<ObservableControl> MakeList(CControlUI* control) {
  return std::make_unique<ObservableList>(control);
}

struct ClassEntry {
  const wchar_t* class_name;
  // Returns null only when the control is not the expected host type.
  std::unique_ptr<ObservableControl> (*make)(CControlUI*);
};

// Compared in this order; the first equal name wins.
constexpr ClassEntry kClasses[] = {
    {L"ButtonUI", &MakeChecked<ObservableButton, CButtonUI>},
    {L"EditUI", &MakeChecked<ObservableEdit, CEditUI>},
    {L"RichEditUI", &MakeChecked<ObservableRichEdit, CRichEditUI>},
    {L"LabelUI", &MakeChecked<ObservableLabel, CLabelUI>},
    {L"OptionUI", &MakeChecked<ObservableOption, COptionUI>},
    {L"ComboUI", &MakeChecked<ObservableCombo, CComboUI>},
    {L"ComboBoxUI", &MakeChecked<ObservableComboBox, CComboBoxUI>},
    {L"ListExUI", &MakeList},
    {L"TabLayoutUI", &MakeChecked<ObservableTab, CTabLayoutUI>},
    {L"GifAnimUI", &MakeChecked<ObservableGifAnim, CGifAnimUI>},
    {L"RollTextUI", &MakeChecked<ObservableRollText, CRollTextUI>},
};

}  // namespace

std::unique_ptr<ObservableControl> CreateObservable(CControlUI* control) {
  if (!control)
    return nullptr;
  // A null class name skips the table and goes straight to the plain wrapper.
  const wchar_t* class_name = control->GetClass();
  if (class_name) {
    for (const ClassEntry& entry : kClasses) {
      // wcscmp is case-exact, so a name such as "buttonui" matches no row.
      if (std::wcscmp(entry.class_name, class_name) != 0)
        continue;
      if (std::unique_ptr<ObservableControl> observable = entry.make(control))
        return observable;
      LOG(WARNING) << "control \"" << cr_base::SysWideToUTF8(control->GetName())
                   << "\" calls itself " << cr_base::SysWideToUTF8(class_name)
                   << " but is not one; wrapped as a plain control";
      // Stops at the first equal name even when the make fails; the rows' names are distinct, so
      // no later row could match.
      break;
    }
  }
  return std::make_unique<ObservableControl>(control);
}

}  // namespace observable_util
