#pragma once
// Calendar dates and durations as text and numbers. A date is a wall-clock time without a time
// zone (the caller decides whether it is local or UTC).

#include <chrono>
#include <string>

namespace game::VelmoraUtils {

using Date = std::chrono::local_time<std::chrono::milliseconds>;

// "yyyy - MM - dd HH: mm:ss", e.g. "2024 - 03 - 05 14: 07:09".
std::string ToStringDate(Date date);

// "45s", "1m 0s", "1h 30m"; "24h" from 24 up to 25 hours included; "1d 2h" beyond.
std::string FormatTime(std::chrono::milliseconds t);

// 5 March 2024 -> 20240305.
int DateToInt(Date date);

// ⌈minutes / 10⌉ computed in float: one gem per started ten minutes.
int CalculateGemCost(std::chrono::milliseconds difTime);
int CalculateGemCost(int minutes);

// ISO 8601 week (Monday-started; week 1 holds the year's first Thursday) as
// weekYear × 100 + week: 30 Dec 2024 -> 202501. Carrying the year keeps dates a year apart from
// sharing a number, and keeps a week that spans New Year in one piece.
int GetYearWeek(Date date);
bool DatesAreInTheSameWeek(Date date1, Date date2);

}  // namespace game::VelmoraUtils
