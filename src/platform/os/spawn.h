#ifndef PLATFORM_OS_SPAWN_H_
#define PLATFORM_OS_SPAWN_H_

#include <string>
#include <vector>

namespace os {

// Starts argv[0] (looked up on PATH) with the given arguments, without a
// shell, in a session of its own, with default signal handling and an empty
// signal mask. The child is reaped in the background, so it never lingers as
// a zombie. True when the program was started (found and executed).
bool SpawnDetached(const std::vector<std::string>& argv);

}  // namespace os

#endif  // PLATFORM_OS_SPAWN_H_
