/*
 * Converts the microsecond counts of time.h to and from the system clock, time_t, timespec and the
 * steady clock.
 */
#include "platform/base/time.h"

namespace cr_base {

namespace {
constexpr int64_t kNanosecondsPerMicrosecond = 1000;
}  // namespace

Time Time::Now() {
  auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  return Time(std::chrono::duration_cast<std::chrono::microseconds>(since_epoch).count());
}

Time Time::FromTimeT(time_t t) {
  return Time(static_cast<int64_t>(t) * TimeDelta::kMicrosecondsPerSecond);
}

time_t Time::ToTimeT() const {
  // Floor, so times before the epoch round down like stat() values do.
  int64_t seconds = us_ / TimeDelta::kMicrosecondsPerSecond;
  // C++ division truncates toward zero. For example, us_ = -1,500,000 gives -1 with a remainder of
  // -500,000, and the decrement below makes the result -2.
  if (us_ % TimeDelta::kMicrosecondsPerSecond < 0)
    --seconds;
  return static_cast<time_t>(seconds);
}

Time Time::FromFileTime(const FileTime& ft) {
  // Sub-microsecond nanoseconds are dropped, so a tv_nsec of 1,999 adds 1 µs.
  return Time(static_cast<int64_t>(ft.tv_sec) * TimeDelta::kMicrosecondsPerSecond +
              ft.tv_nsec / kNanosecondsPerMicrosecond);
}

FileTime Time::ToFileTime() const {
  FileTime ft{};
  ft.tv_sec = ToTimeT();
  // tv_sec was floored, so rest_us lies in 0..999,999. For -1,500,000 µs, tv_sec is -2 and rest_us
  // is 500,000, which gives a tv_nsec of 500,000,000.
  int64_t rest_us = us_ - static_cast<int64_t>(ft.tv_sec) * TimeDelta::kMicrosecondsPerSecond;
  ft.tv_nsec = static_cast<long>(rest_us * kNanosecondsPerMicrosecond);
  return ft;
}

TimeTicks TimeTicks::Now() {
  return FromSteadyTimePoint(std::chrono::steady_clock::now());
}

TimeTicks TimeTicks::FromSteadyTimePoint(std::chrono::steady_clock::time_point tp) {
  return TimeTicks(
      std::chrono::duration_cast<std::chrono::microseconds>(tp.time_since_epoch()).count());
}

std::chrono::steady_clock::time_point TimeTicks::ToSteadyTimePoint() const {
  // us_ counts from the steady clock's own epoch, the same origin FromSteadyTimePoint measures
  // from.
  return std::chrono::steady_clock::time_point(
      std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::microseconds(us_)));
}

}  // namespace cr_base
