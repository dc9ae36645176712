/*
 * Tests TimeDelta unit conversions, including day counts that truncate. It checks Time conversions
 * to and from file time, time_t and microseconds since the epoch, and TimeTicks arithmetic against
 * the steady clock.
 */
#include "platform/base/time.h"

#include <gtest/gtest.h>

namespace cr_base {
namespace {

TEST(TimeTest, DeltaUnitsAndWholeDays) {
  EXPECT_EQ(TimeDelta(), TimeDelta::FromMicroseconds(0));
  EXPECT_EQ(TimeDelta::FromSeconds(180).InMicroseconds(), 180000000);
  EXPECT_EQ(TimeDelta::FromMilliseconds(1500).InSeconds(), 1);
  EXPECT_DOUBLE_EQ(TimeDelta::FromMilliseconds(1500).InSecondsF(), 1.5);
  // 30 days plus 23 hours truncates to 30 whole days.
  EXPECT_EQ((TimeDelta::FromDays(30) + TimeDelta::FromHours(23)).InDays(), 30);
  EXPECT_EQ(TimeDelta::FromDays(31).InDays(), 31);
  // -30 hours is -1.25 days; truncation toward zero gives -1, not -2.
  EXPECT_EQ((-TimeDelta::FromHours(30)).InDays(), -1);  // toward zero
  EXPECT_EQ(TimeDelta::FromMinutes(2) * 3, TimeDelta::FromMinutes(6));
  EXPECT_LT(TimeDelta::FromHours(1), TimeDelta::FromDays(1));
}

TEST(TimeTest, FileTimeAndTimeTRoundTrip) {
  FileTime file_time{1700000000, 123456789};
  Time time = Time::FromFileTime(file_time);
  EXPECT_EQ(time.ToMicrosecondsSinceEpoch(), 1700000000123456);
  EXPECT_EQ(time.ToTimeT(), 1700000000);
  EXPECT_EQ(time.ToFileTime().tv_sec, 1700000000);
  // 123456789 ns keeps only microsecond precision: 123456 µs comes back as 123456000 ns.
  EXPECT_EQ(time.ToFileTime().tv_nsec, 123456000);
  // One day is 86400 s: 1700000000 + 86400 = 1700086400.
  EXPECT_EQ(Time::FromTimeT(1700000000) + TimeDelta::FromDays(1), Time::FromTimeT(1700086400));
  // -1 µs gives time_t -1, so the conversion rounds down rather than toward zero, which would give
  // 0.
  EXPECT_EQ(Time::FromMicrosecondsSinceEpoch(-1).ToTimeT(), -1);
  EXPECT_TRUE(Time().is_null());
  EXPECT_FALSE(Time::Now().is_null());
}

TEST(TimeTest, TicksFollowTheSteadyClock) {
  TimeTicks now = TimeTicks::Now();
  EXPECT_FALSE(now.is_null());
  TimeTicks later = now + TimeDelta::FromSeconds(180);
  EXPECT_EQ(later - now, TimeDelta::FromSeconds(180));
  EXPECT_EQ(TimeTicks::FromSteadyTimePoint(later.ToSteadyTimePoint()), later);
}

}  // namespace
}  // namespace cr_base
