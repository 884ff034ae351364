/*
 * Turns season words into the season enum and decides the owner's hemisphere. It maps a moment to
 * a meteorological season by UTC month, flipping it in the south. From that it answers whether a
 * plant rests at a moment and when that rest ends. All the moment-based functions take the same
 * resting list and southern flag, so callers must pass the same values to get consistent answers.
 */
#include "model/seasons.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>

#include "model/civil_time.h"

namespace fernholt::model {
namespace {

// Trims spaces, tabs and line breaks, then lowercases byte by byte. All-blank text gives an empty
// string.
std::string lower_trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  std::string out(text.substr(first, last - first + 1));
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Pairs each season with the one six months away: spring with autumn, summer with winter.
season opposite(season s) {
  switch (s) {
    case season::spring:
      return season::autumn;
    case season::summer:
      return season::winter;
    case season::autumn:
      return season::spring;
    case season::winter:
      return season::summer;
  }
  // Reached only for a value outside the four enumerators.
  return s;
}

// Relies on the enum order spring, summer, autumn, winter; winter wraps to spring.
season next(season s) { return static_cast<season>((static_cast<int>(s) + 1) % 4); }

// The month (UTC) a northern season starts in.
unsigned start_month(season s) {
  // Returns March, June, September or December, which matches the month ranges season_at uses.
  switch (s) {
    case season::spring:
      return 3;
    case season::summer:
      return 6;
    case season::autumn:
      return 9;
    case season::winter:
      return 12;
  }
  return 3;
}

// Places the page reads as southern when the profile has no latitude.
constexpr std::string_view southern_places[] = {
    "australia",  "new zealand", "argentina",    "chile",      "south africa",     "brazil",
    "uruguay",    "paraguay",    "peru",         "bolivia",    "ecuador",          "indonesia",
    "madagascar", "mozambique",  "zimbabwe",     "botswana",   "namibia",          "angola",
    "zambia",     "malawi",      "tanzania",     "kenya",      "papua new guinea", "fiji",
    "samoa",      "tonga",       "vanuatu",      "sydney",     "melbourne",        "brisbane",
    "perth",      "adelaide",    "auckland",     "wellington", "christchurch",     "buenos aires",
    "santiago",   "cape town",   "johannesburg", "sao paulo",  "rio de janeiro",   "lima",
    "bogota",
};

}  // namespace

std::optional<season> season_named(std::string_view word) {
  const std::string w = lower_trimmed(word);
  // Input is lowercased and trimmed first, so " Fall " names autumn.
  if (w == "spring") return season::spring;
  if (w == "summer") return season::summer;
  if (w == "autumn" || w == "fall") return season::autumn;
  if (w == "winter") return season::winter;
  return std::nullopt;
}

std::string_view season_word(season s) {
  switch (s) {
    case season::spring:
      return "spring";
    case season::summer:
      return "summer";
    case season::autumn:
      return "autumn";
    case season::winter:
      return "winter";
  }
  return "spring";
}

bool southern_hemisphere(std::optional<double> latitude, std::string_view location_text) {
  // A latitude decides alone. Zero counts as northern.
  if (latitude) return *latitude < 0;
  const std::string text = lower_trimmed(location_text);
  if (text.empty()) return false;
  // Matches substrings, so "Lives in Sydney" is southern because it contains "sydney".
  return std::any_of(std::begin(southern_places), std::end(southern_places),
                     [&](std::string_view place) { return text.find(place) != std::string::npos; });
}

season season_at(std::int64_t at, bool southern) {
  // The month comes from the UTC day, with no local offset.
  const unsigned month = civil_from_days(day_of(at, 0)).month;
  const season north = month >= 3 && month <= 5    ? season::spring
                       : month >= 6 && month <= 8  ? season::summer
                       : month >= 9 && month <= 11 ? season::autumn
                                                   : season::winter;
  return southern ? opposite(north) : north;
}

bool rests_at(const std::vector<season>& resting, std::int64_t at, bool southern) {
  return std::find(resting.begin(), resting.end(), season_at(at, southern)) != resting.end();
}

std::optional<std::int64_t> rest_ends_after(const std::vector<season>& resting, std::int64_t at,
                                            bool southern) {
  // None when the plant is not resting at `at`.
  if (!rests_at(resting, at, southern)) return std::nullopt;
  season s = season_at(at, southern);
  // Walks forward at most four seasons. The first one outside `resting` ends the rest; if all four
  // rest, the result is none.
  for (int step = 0; step < 4; ++step) {
    s = next(s);
    if (std::find(resting.begin(), resting.end(), s) != resting.end()) continue;
    // A southern season is converted back to its northern twin so start_month applies. Example:
    // southern spring becomes autumn, which starts in month 9.
    const season northern = southern ? opposite(s) : s;
    const int year = civil_from_days(day_of(at, 0)).year;
    std::int64_t start = days_from_civil({year, start_month(northern), 1}) * 86400;
    // The candidate starts in at's year and moves forward a year while it is not after `at`.
    // Example: resting through northern winter in December, March 1 of that year has passed, so
    // March 1 of the next year is returned.
    while (start <= at)
      start = days_from_civil({civil_from_days(start / 86400).year + 1, start_month(northern), 1}) *
              86400;
    return start;
  }
  return std::nullopt;
}

}  // namespace fernholt::model
