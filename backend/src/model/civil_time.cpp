/*
 * Converts between civil dates and day numbers counted from 1970-01-01, using 400-year eras of
 * 146097 days and years that begin in March. It also floors moments to local day numbers.
 */
#include "model/civil_time.h"

namespace fernholt::model {

std::int64_t days_from_civil(civil_date date) {
  // Years begin in March so the leap day falls last; January and February count with the previous
  // year.
  const std::int64_t y = date.year - (date.month <= 2 ? 1 : 0);
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t m = date.month;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

civil_date civil_from_days(std::int64_t days) {
  const std::int64_t z = days + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const auto day = static_cast<unsigned>(doy - (153 * mp + 2) / 5 + 1);
  const auto month = static_cast<unsigned>(mp < 10 ? mp + 3 : mp - 9);
  const auto year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day};
}

std::int64_t day_of(std::int64_t at, int utc_offset_s) {
  const std::int64_t local = at + utc_offset_s;
  // Floor division: a local time of -1 s gives day -1, not 0, and 86400 gives day 1.
  return local >= 0 ? local / 86400 : -((-local + 86399) / 86400);
}

int day_of_year(civil_date date) {
  // March 1 of a leap year gives 61: 31 + 29 days before it, plus 1.
  return static_cast<int>(days_from_civil(date) - days_from_civil({date.year, 1, 1})) + 1;
}

}  // namespace fernholt::model
