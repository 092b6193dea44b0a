// Tests: game/util/velmora_dates.cpp
#include "game/util/velmora_dates.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using namespace VelmoraUtils;
using namespace std::chrono;
using namespace std::chrono_literals;

// Checks date formatting, duration text, gem prices and week numbers against fixed expected
// values. At builds a local date with an optional time of day, and no test reads the clock or a
// time zone, so results do not depend on when or where they run. Weeks start on Monday and are
// numbered together with the year they belong to, which near New Year can differ from the calendar
// year.
Date At(year_month_day day, milliseconds time = 0ms) {
    return local_days{day} + time;
}

TEST(VelmoraDates, ToStringDateAndDateToInt) {
    const Date date = At(2024y / March / 5, 14h + 7min + 9s + 870ms);
    // The 870 ms are cut off, not rounded up to the next second.
    EXPECT_EQ(ToStringDate(date), "2024 - 03 - 05 14: 07:09");
    EXPECT_EQ(DateToInt(date), 20240305);
    EXPECT_EQ(DateToInt(At(1999y / December / 31, 23h + 59min)), 19991231);
}

// Reference: Python's datetime: strftime("%Y - %m - %d %H: %M:%S"), strftime("%Y%m%d") and
// isocalendar() (year × 100 + week).
TEST(VelmoraDates, MatchTheCalendarReference) {
    struct Case {
        int y, m, d, hour, minute, second;
        const char* text;
        int dateInt, yearWeek;
    } cases[] = {
        {2024, 3, 5, 14, 7, 9, "2024 - 03 - 05 14: 07:09", 20240305, 202410},
        {1999, 12, 31, 23, 59, 0, "1999 - 12 - 31 23: 59:00", 19991231, 199952},
        {2024, 12, 30, 0, 0, 0, "2024 - 12 - 30 00: 00:00", 20241230, 202501},
        {2021, 1, 3, 12, 0, 0, "2021 - 01 - 03 12: 00:00", 20210103, 202053},
        {2021, 1, 4, 0, 0, 0, "2021 - 01 - 04 00: 00:00", 20210104, 202101},
        {2020, 12, 31, 1, 2, 3, "2020 - 12 - 31 01: 02:03", 20201231, 202053},
        {2026, 1, 1, 0, 0, 59, "2026 - 01 - 01 00: 00:59", 20260101, 202601},
        {2000, 2, 29, 9, 8, 7, "2000 - 02 - 29 09: 08:07", 20000229, 200009},
        {1970, 1, 1, 0, 0, 0, "1970 - 01 - 01 00: 00:00", 19700101, 197001},
        {2027, 1, 3, 23, 59, 59, "2027 - 01 - 03 23: 59:59", 20270103, 202653},
    };
    for (const Case& c : cases) {
        // Dividing a year by two plain ints gives month and then day, so the order of the operands
        // matters.
        const Date date = At(year(c.y) / c.m / c.d, hours(c.hour) + minutes(c.minute) + seconds(c.second));
        EXPECT_EQ(ToStringDate(date), c.text);
        EXPECT_EQ(DateToInt(date), c.dateInt) << c.text;
        EXPECT_EQ(GetYearWeek(date), c.yearWeek) << c.text;
    }
}

TEST(VelmoraDates, FormatTime) {
    struct Case {
        milliseconds t;
        const char* text;
    } cases[] = {
        {0ms, "0s"},
        {45s, "45s"},
        {59s + 999ms, "59s"},
        {60s, "1m 0s"},
        {59min + 59s, "59m 59s"},
        {90min, "1h 30m"},
        {23h + 59min, "23h 59m"},
        {24h, "24h"},
        {24h + 30min, "24h"},
        {25h, "25h"},
        {25h + 1s, "1d 1h"},
        {26h, "1d 2h"},
        {days(3) + 5h + 7min, "3d 5h"},
    };
    // At most two units are shown and smaller ones are cut off. Up to and including 25 hours the
    // text stays in whole hours, so 24h 30m reads 24h; one second more switches to days and gives
    // 1d 1h.
    for (const Case& c : cases) EXPECT_EQ(FormatTime(c.t), c.text) << c.t.count();
}

TEST(VelmoraDates, CalculateGemCost) {
    struct Case {
        int minutes, gems;
    } cases[] = {{0, 0}, {1, 1}, {10, 1}, {11, 2}, {95, 10}};
    // One gem is charged per started ten minutes: 11 minutes cost 2 and 95 cost 10, while 0 is
    // free.
    for (const Case& c : cases) {
        EXPECT_EQ(CalculateGemCost(c.minutes), c.gems) << c.minutes;
        EXPECT_EQ(CalculateGemCost(minutes(c.minutes)), c.gems) << c.minutes;
    }
    // Durations are not cut to whole minutes first; a single second past ten minutes starts the
    // next gem.
    EXPECT_EQ(CalculateGemCost(10min + 1s), 2);
}

TEST(VelmoraDates, YearWeeksAreMondayStartedAndCarryTheirYear) {
    // Year times 100 plus week: 2024 * 100 + 10.
    EXPECT_EQ(GetYearWeek(At(2024y / March / 5)), 202410);
    EXPECT_EQ(GetYearWeek(At(2024y / December / 30)), 202501);  // Monday of the week holding 2 Jan 2025
    EXPECT_EQ(GetYearWeek(At(2021y / January / 3)), 202053);    // a Sunday still in 2020's last week
    EXPECT_EQ(GetYearWeek(At(2021y / January / 4)), 202101);

    EXPECT_TRUE(
        DatesAreInTheSameWeek(At(2024y / March / 4), At(2024y / March / 10, 23h)));       // Monday .. Sunday
    EXPECT_FALSE(DatesAreInTheSameWeek(At(2024y / March / 10), At(2024y / March / 11)));  // Sunday, Monday
    // Both days fall in week 202501, although the calendar year changes between them.
    EXPECT_TRUE(DatesAreInTheSameWeek(At(2024y / December / 31), At(2025y / January / 2)));
    // Both are in week 10, but 202410 and 202510 differ because the year is part of the number.
    EXPECT_FALSE(
        DatesAreInTheSameWeek(At(2024y / March / 5), At(2025y / March / 4)));  // same week number, a year on
}

}  // namespace
}  // namespace game
