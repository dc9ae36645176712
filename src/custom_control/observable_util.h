#ifndef CUSTOM_CONTROL_OBSERVABLE_UTIL_H_
#define CUSTOM_CONTROL_OBSERVABLE_UTIL_H_

// Function-object subscriptions to host controls: the wrappers, the
// registry that keeps one per control, and the bindings used by windows.
//
//   auto* button = dynamic_cast<observable_util::ObservableButton*>(
//       observable_util::GetObservable(control));
//   if (button) button->OnClick([](TNotifyUI&) { ... });

#include "custom_control/CreateObservable.h"
#include "custom_control/DelegateCallback.h"
#include "custom_control/ObservableBindings.h"
#include "custom_control/ObservableButton.h"
#include "custom_control/ObservableCombo.h"
#include "custom_control/ObservableComboBox.h"
#include "custom_control/ObservableControl.h"
#include "custom_control/ObservableEdit.h"
#include "custom_control/ObservableGifAnim.h"
#include "custom_control/ObservableLabel.h"
#include "custom_control/ObservableList.h"
#include "custom_control/ObservableOption.h"
#include "custom_control/ObservableRegistry.h"
#include "custom_control/ObservableRichEdit.h"
#include "custom_control/ObservableRollText.h"
#include "custom_control/ObservableTab.h"

#endif  // CUSTOM_CONTROL_OBSERVABLE_UTIL_H_
