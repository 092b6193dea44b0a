/*
 * Formats dates and durations and reduces them to comparable integers. Dates are floored to a day
 * before their calendar fields are taken, so times before 1970 also land on their own day, and no
 * time zone is applied.
 */
#include "game/util/velmora_dates.h"

#include <cmath>

#include <fmt/format.h>

namespace game::VelmoraUtils {

namespace {
using namespace std::chrono;

year_month_day DayOf(Date date) {
    return year_month_day{floor<days>(date)};
}
}  // namespace

std::string ToStringDate(Date date) {
    const auto day = floor<days>(date);
    const year_month_day ymd{day};
    // Subtracting the floored day leaves a time of day that is never negative; milliseconds are
    // dropped.
    const hh_mm_ss time{floor<seconds>(date - day)};
    return fmt::format("{:04} - {:02} - {:02} {:02}: {:02}:{:02}", static_cast<int>(ymd.year()),
                       static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                       time.hours().count(), time.minutes().count(), time.seconds().count());
}

std::string FormatTime(milliseconds t) {
    // Components truncate toward zero, as a duration's parts do.
    const auto totalDays = duration_cast<days>(t).count();
    const auto totalHours = duration_cast<hours>(t).count();
    const auto totalMinutes = duration_cast<minutes>(t).count();
    const auto totalSeconds = duration_cast<seconds>(t).count();
    // Each count has its own type (32-bit long in the browser build), so all are widened alike.
    const long long hourPart = totalHours % 24, minutePart = totalMinutes % 60,
                    secondPart = totalSeconds % 60;
    if (t < minutes(1)) return fmt::format("{}s", secondPart);
    if (t < hours(1)) return fmt::format("{}m {}s", minutePart, secondPart);
    if (t < hours(24)) return fmt::format("{}h {}m", hourPart, minutePart);
    // Days appear only past 25 hours: 24 h 59 min gives "24h", exactly 25 hours "25h", and a
    // millisecond more "1d 1h".
    if (t <= hours(25)) return fmt::format("{}h", totalHours);
    return fmt::format("{}d {}h", totalDays, hourPart);
}

// With the year in the highest digits, then month, then day, later dates give larger numbers for
// positive years.
int DateToInt(Date date) {
    const year_month_day ymd = DayOf(date);
    return static_cast<int>(ymd.year()) * 10000 + static_cast<int>(static_cast<unsigned>(ymd.month())) * 100 +
           static_cast<int>(static_cast<unsigned>(ymd.day()));
}

// Fractions of a minute are kept, so 600000 ms costs 1 and 600001 ms costs 2; zero costs nothing.
int CalculateGemCost(milliseconds difTime) {
    const float totalMinutes = static_cast<float>(duration<double, std::ratio<60>>(difTime).count());
    return static_cast<int>(std::ceil(totalMinutes / 10.0f));
}

int CalculateGemCost(int minutes) {
    return static_cast<int>(std::ceil(static_cast<float>(minutes) / 10.0f));
}

int GetYearWeek(Date date) {
    // Rewraps the local day count as sys_days without any zone conversion, so the calendar day is
    // unchanged.
    const sys_days day{floor<days>(date).time_since_epoch()};
    // The Thursday of the date's Monday-started week decides which year the week belongs to.
    const unsigned isoWeekday = weekday{day}.iso_encoding();  // Monday 1 .. Sunday 7
    // Monday 30 December 2024 moves forward 3 days to 2 January 2025.
    const sys_days thursday = day + days{4 - static_cast<int>(isoWeekday)};
    const year weekYear = year_month_day{thursday}.year();
    const sys_days firstOfYear{weekYear / January / 1};
    // Counts whole weeks from 1 January to that Thursday: one day gives 1 / 7 = 0, hence week 1
    // and 202501.
    const int week = static_cast<int>((thursday - firstOfYear).count() / 7) + 1;
    return static_cast<int>(weekYear) * 100 + week;
}

bool DatesAreInTheSameWeek(Date date1, Date date2) {
    return GetYearWeek(date1) == GetYearWeek(date2);
}

}  // namespace game::VelmoraUtils
