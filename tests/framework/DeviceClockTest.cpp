/*
 * Fixes the device clock to given texts and reads back the date and the save time. The fixed time
 * is shared by the whole process, so it is released after use.
 */
#include "framework/storage/DeviceClock.h"

#include <gtest/gtest.h>

namespace gelhold {
namespace {

// The hour is cut to twelve and the half of the day is lost: 14 becomes 02, 00 becomes 12, 12
// stays and 23 becomes 11.
TEST(DeviceClock, SaveTimeUsesTheTwelveHourClockWithoutMarker) {
    struct Case {
        const char* now;
        const char* date;
        const char* saveTime;
    } cases[] = {
        {"2024-03-02 14:05:09", "2024-03-02", "2024-03-02 02:05:09"},
        {"2024-03-02 00:30:00", "2024-03-02", "2024-03-02 12:30:00"},
        {"2024-12-31 12:00:59", "2024-12-31", "2024-12-31 12:00:59"},
        {"2024-02-29 23:59:60", "2024-02-29", "2024-02-29 11:59:60"},  // a leap day, a leap second
    };
    for (const auto& c : cases) {
        DeviceClock::fix(c.now);
        EXPECT_EQ(DeviceClock::date(), c.date);
        EXPECT_EQ(DeviceClock::saveTime(), c.saveTime);
    }
    DeviceClock::release();
}

// The day must exist in its month and year: 2026 is no leap year, so 29 February is refused, as
// are signs and trailing text.
TEST(DeviceClock, RefusesTextOfAnotherShape) {
    for (const char* bad : {"2024-03-02", "2024-13-01 00:00:00", "2024-03-02 25:00:00", "2024-03-02 10:00:00x",
                            "2026-02-30 10:00:00", "2026-02-29 10:00:00", "2024-04-31 10:00:00", "2024-03-02 -1:00:00",
                            "2024-03-02 10:-5:00", "2024-00-10 10:00:00", "2024-03-00 10:00:00"})
        EXPECT_THROW(DeviceClock::fix(bad), std::invalid_argument) << bad;
}

}  // namespace
}  // namespace gelhold
