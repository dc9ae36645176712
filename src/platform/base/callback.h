#ifndef PLATFORM_BASE_CALLBACK_H_
#define PLATFORM_BASE_CALLBACK_H_

#include <functional>

namespace cr_base {

// Tasks and replies are plain function objects.
using Closure = std::function<void()>;

template <class Sig>
using Callback = std::function<Sig>;

}  // namespace cr_base

#endif  // PLATFORM_BASE_CALLBACK_H_
