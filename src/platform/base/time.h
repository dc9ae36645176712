/*
 * Provides value types for time, each wrapping one int64_t count of microseconds: TimeDelta is a
 * signed span, Time a wall-clock instant, and TimeTicks a monotonic instant. Subtracting two
 * instants of the same kind gives a TimeDelta, and adding a TimeDelta to an instant gives an
 * instant of that kind; there are no operators between Time and TimeTicks. The private int64_t
 * constructors mean raw counts enter only through the named From functions. All three order by
 * their count through the defaulted operator<=>.
 */
#ifndef PLATFORM_BASE_TIME_H_
#define PLATFORM_BASE_TIME_H_

#include <time.h>

#include <chrono>
#include <compare>
#include <cstdint>

namespace cr_base {

// A file's time stamp as stat() reports it (st_mtim).
using FileTime = struct timespec;

// A span of time in microseconds.
class TimeDelta {
 public:
  static constexpr int64_t kMicrosecondsPerMillisecond = 1000;
  static constexpr int64_t kMicrosecondsPerSecond = 1000 * 1000;
  // Each unit is built from the one before it, so a day is 24 × 60 × 60 × 1,000,000 =
  // 86,400,000,000 µs.
  static constexpr int64_t kMicrosecondsPerMinute = 60 * kMicrosecondsPerSecond;
  static constexpr int64_t kMicrosecondsPerHour = 60 * kMicrosecondsPerMinute;
  static constexpr int64_t kMicrosecondsPerDay = 24 * kMicrosecondsPerHour;

  constexpr TimeDelta() = default;

  static constexpr TimeDelta FromMicroseconds(int64_t us) { return TimeDelta(us); }
  static constexpr TimeDelta FromMilliseconds(int64_t ms) {
    return TimeDelta(ms * kMicrosecondsPerMillisecond);
  }
  static constexpr TimeDelta FromSeconds(int64_t s) { return TimeDelta(s * kMicrosecondsPerSecond); }
  static constexpr TimeDelta FromMinutes(int64_t m) { return TimeDelta(m * kMicrosecondsPerMinute); }
  static constexpr TimeDelta FromHours(int64_t h) { return TimeDelta(h * kMicrosecondsPerHour); }
  static constexpr TimeDelta FromDays(int64_t d) { return TimeDelta(d * kMicrosecondsPerDay); }

  constexpr int64_t InMicroseconds() const { return delta_; }
  // Integer division truncates toward zero. For example, -1,500 µs gives -1 ms, and InSeconds of
  // 1,999,999 µs gives 1.
  constexpr int64_t InMilliseconds() const { return delta_ / kMicrosecondsPerMillisecond; }
  // Keeps the fraction, so 1,500,000 µs gives 1.5.
  constexpr double InSecondsF() const {
    return static_cast<double>(delta_) / kMicrosecondsPerSecond;
  }
  constexpr int64_t InSeconds() const { return delta_ / kMicrosecondsPerSecond; }
  // Whole days, truncated toward zero.
  constexpr int64_t InDays() const { return delta_ / kMicrosecondsPerDay; }

  std::chrono::microseconds ToChronoMicroseconds() const {
    return std::chrono::microseconds(delta_);
  }

  constexpr TimeDelta operator+(TimeDelta other) const { return TimeDelta(delta_ + other.delta_); }
  constexpr TimeDelta operator-(TimeDelta other) const { return TimeDelta(delta_ - other.delta_); }
  constexpr TimeDelta operator-() const { return TimeDelta(-delta_); }
  constexpr TimeDelta& operator+=(TimeDelta other) {
    delta_ += other.delta_;
    return *this;
  }
  constexpr TimeDelta& operator-=(TimeDelta other) {
    delta_ -= other.delta_;
    return *this;
  }
  constexpr TimeDelta operator*(int64_t factor) const { return TimeDelta(delta_ * factor); }
  // Truncates like the In functions, so 7 µs / 2 is 3 µs.
  constexpr TimeDelta operator/(int64_t divisor) const { return TimeDelta(delta_ / divisor); }

  // Compares the only member, delta_, so spans order by signed length.
  constexpr auto operator<=>(const TimeDelta&) const = default;

 private:
  // Private, so a bare integer never converts to a span by accident.
  constexpr explicit TimeDelta(int64_t us) : delta_(us) {}

  int64_t delta_ = 0;
};

// Wall-clock time in microseconds since the Unix epoch; 0 is the null time.
class Time {
 public:
  constexpr Time() = default;

  static Time Now();
  static constexpr Time FromMicrosecondsSinceEpoch(int64_t us) { return Time(us); }
  static Time FromTimeT(time_t t);
  static Time FromFileTime(const FileTime& ft);

  constexpr int64_t ToMicrosecondsSinceEpoch() const { return us_; }
  time_t ToTimeT() const;
  FileTime ToFileTime() const;
  // Only a count of 0 is null, so the epoch itself, as from FromTimeT(0), also reads as null.
  constexpr bool is_null() const { return us_ == 0; }

  // later - earlier gives a positive TimeDelta.
  constexpr TimeDelta operator-(Time other) const {
    return TimeDelta::FromMicroseconds(us_ - other.us_);
  }
  constexpr Time operator+(TimeDelta delta) const { return Time(us_ + delta.InMicroseconds()); }
  constexpr Time operator-(TimeDelta delta) const { return Time(us_ - delta.InMicroseconds()); }

  constexpr auto operator<=>(const Time&) const = default;

 private:
  constexpr explicit Time(int64_t us) : us_(us) {}

  int64_t us_ = 0;
};

// Monotonic time (std::chrono::steady_clock) in microseconds; 0 is the null
// value. Used for everything that waits or schedules.
class TimeTicks {
 public:
  constexpr TimeTicks() = default;

  static TimeTicks Now();
  static TimeTicks FromSteadyTimePoint(std::chrono::steady_clock::time_point tp);

  constexpr bool is_null() const { return us_ == 0; }
  std::chrono::steady_clock::time_point ToSteadyTimePoint() const;

  // The difference between two readings is what timers and delays are measured with, since it does
  // not jump when the wall clock is changed.
  constexpr TimeDelta operator-(TimeTicks other) const {
    return TimeDelta::FromMicroseconds(us_ - other.us_);
  }
  constexpr TimeTicks operator+(TimeDelta delta) const {
    return TimeTicks(us_ + delta.InMicroseconds());
  }
  constexpr TimeTicks operator-(TimeDelta delta) const {
    return TimeTicks(us_ - delta.InMicroseconds());
  }

  constexpr auto operator<=>(const TimeTicks&) const = default;

 private:
  constexpr explicit TimeTicks(int64_t us) : us_(us) {}

  int64_t us_ = 0;
};

}  // namespace cr_base

#endif  // PLATFORM_BASE_TIME_H_
