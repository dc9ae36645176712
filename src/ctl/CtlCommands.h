#ifndef CTL_CTLCOMMANDS_H_
#define CTL_CTLCOMMANDS_H_

#include "ctl/CtlOptions.h"

// Exit statuses of oxbrookctl.
enum CtlExitStatus {
  kExitSucceeded = 0,
  kExitServiceFailed = 1,  // the service refused, or could not be reached
  kExitUsage = 2,          // bad arguments or input; nothing was sent
};

// Runs the command `options` names (the skin must be installed), prints its
// outcome and returns the exit status.
int RunCtlCommand(const CtlOptions& options);

#endif  // CTL_CTLCOMMANDS_H_
