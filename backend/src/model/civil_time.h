#pragma once

#include <cstdint>

namespace fernholt::model {

struct civil_date {
  int year;
  unsigned month;  // 1..12
  unsigned day;    // 1..31
};

// Proleptic Gregorian calendar arithmetic on day numbers since 1970-01-01 (H. Hinnant's
// algorithms), so that local days need no time-zone database inside the pure model.
std::int64_t days_from_civil(civil_date date);
civil_date civil_from_days(std::int64_t days);

// The day number of a moment, floor-divided so moments before the epoch land on their own day.
std::int64_t day_of(std::int64_t at, int utc_offset_s);
// Day of the year, 1..366.
int day_of_year(civil_date date);

}  // namespace fernholt::model
