#ifndef ENTRANCE_SECONDSTART_H_
#define ENTRANCE_SECONDSTART_H_

#include <string>

#include "entrance/ProcessNames.h"

// The name of the single-instance lock for this user. OXBROOK_INSTANCE_NAME,
// when set, replaces the fixed name so that tests can run panels side by side
// without touching a panel the user has open.
std::string SingleInstanceName(const ProcessNames& names);

// What a start does when another panel already holds the single-instance
// lock: ask that panel to come to the front; when it does not answer, end the
// hung panel. The caller then exits without showing anything.
void RunSecondStart(const ProcessNames& names);

#endif  // ENTRANCE_SECONDSTART_H_
