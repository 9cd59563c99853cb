// The clock seam: the system's local date and time, or the time a test pinned, put back after.
#include "platform/clock.h"

#include "fixtures/pinned_clock.h"

#include <gtest/gtest.h>

TEST(Clock, PinnedTimeHoldsUntilItsGuardEndsThenTheOuterOneAgain)
{
    const TDateTime morning = *EncodeDateTime({2024, 7, 2, 9, 41, 5, 250});
    const TDateTime evening = *EncodeDateTime({2024, 7, 2, 21, 0, 0, 0});
    {
        const PinnedClock outer(morning);
        EXPECT_EQ(ClockNow(), morning);
        {
            const PinnedClock inner(evening);
            EXPECT_EQ(ClockNow(), evening);
        }
        EXPECT_EQ(ClockNow(), morning);
    }
    // The system clock again: a time of this century, not the pinned one.
    const TDateTime now = ClockNow();
    EXPECT_NE(now, morning);
    EXPECT_GT(now, *EncodeDate(2024, 1, 1));
    EXPECT_LT(now, *EncodeDate(2100, 1, 1));
}

TEST(Clock, TodayIsTheDateOfNowAtAnyHour)
{
    for (const DateTimeParts at : {DateTimeParts{2024, 7, 2, 0, 0, 0, 0}, DateTimeParts{2024, 7, 2, 23, 59, 59, 999}}) {
        const PinnedClock clock(*EncodeDateTime(at));
        EXPECT_EQ(ClockToday(), *EncodeDate(2024, 7, 2)) << at.hour;
    }
}
