// The workstation clock: system time by default, a fixed time while a test installs one.
#include "platform/clock/FixedClock.h"
#include "platform/clock/ScopedClock.h"

#include <gtest/gtest.h>

using namespace platform;

// Taking a system reading on each side of now() shows that it falls back to the system time
// without needing an exact match, and today() must agree with the date of that same reading.
TEST(WorkstationClock, ReadsTheSystemTimeWhenNothingIsInstalled)
{
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime read = now();
    const QDateTime after = QDateTime::currentDateTime();
    EXPECT_LE(before, read);
    EXPECT_LE(read, after);
    EXPECT_EQ(today(), read.date());
}

TEST(WorkstationClock, ScopedClocksNestAndRestoreThePreviousOne)
{
    // One second before midnight on the last day of a non-leap February, so advance(1) must carry
    // the date across both the day and the month, to 1 March.
    FixedClock outer(QDateTime(QDate(2026, 2, 28), QTime(23, 59, 59)));
    {
        ScopedClock installOuter(outer);
        EXPECT_EQ(now(), QDateTime(QDate(2026, 2, 28), QTime(23, 59, 59)));
        outer.advance(1);
        EXPECT_EQ(today(), QDate(2026, 3, 1));
        {
            FixedClock inner(QDateTime(QDate(2024, 2, 29), QTime(8, 0)));
            // While installInner lives it hides outer; leaving the block must bring back outer
            // with its advanced date, not the system clock.
            ScopedClock installInner(inner);
            EXPECT_EQ(today(), QDate(2024, 2, 29));
        }
        EXPECT_EQ(today(), QDate(2026, 3, 1));
    }
    // Once both scopes have ended, the installed clock is no longer outer, so the outermost
    // ScopedClock gave back whatever clock was there before it.
    EXPECT_NE(&workstationClock(), static_cast<Clock *>(&outer));
}
