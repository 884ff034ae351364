#pragma once

#include <functional>
#include <optional>
#include <vector>

namespace fernholt::model {

// How much faster (above 1) or slower this plant dries than its species baseline says, learned
// in log space by a one-dimensional Kalman filter: a random walk (roots fill the pot, seasons
// turn), observed through the plant's own dry-downs. At steady state it is an exponentially
// weighted mean whose weight follows how precise each piece of evidence is.
struct correction {
  double log_factor = 0;   // x = ln c; the prior is the species baseline itself
  double variance = 0.16;  // P; 0.4² puts c within ×/÷1.5 at one standard deviation
  int sample_count = 0;
  double span_hours = 0;
};

// The factor stays within [1/3, 3]: beyond that the species or the pot is wrong, not the plant.
inline constexpr double max_log_factor = 1.0986;

// How precise each kind of evidence is, as the standard deviation of ln(observed / modelled).
enum class evidence { sensor, hand_checks, watering_rhythm };

// The filter's prediction step: the factor may have drifted by about 2 % a day.
void drift(correction& c, double days);

// One observation z = ln(observed rate / the model's rate at c = 1 over the same span). A
// sensor's own fit error adds to its floor.
void observe(correction& c, double z, evidence kind, double relative_error, int samples,
             double span_hours);

double factor(const correction& c);
// 1 when the factor is known exactly, 0 while it is as uncertain as the prior.
double confidence(const correction& c);

struct point {
  double day;  // days on any fixed origin
  double value;
};

// A robust straight line through a dry-down (Theil–Sen: the median of pairwise slopes), with its
// standard error from the residuals' median absolute deviation and the points' spread in time.
struct slope_fit {
  double per_day = 0;
  double standard_error = 0;
  int points = 0;
  double span_hours = 0;
};
std::optional<slope_fit> robust_slope(const std::vector<point>& points);

// What a handful of coarse observations say about ln c when their likelihood is known for any
// factor but is far from a straight line (a word covers a range of moisture, and drying slows
// below the trigger): the posterior over ln c on a fine grid, flat within the factor's bounds,
// summarised as the mean and standard deviation the filter takes.
struct log_factor_estimate {
  double mean = 0;
  double sd = 0;
};
log_factor_estimate estimate_log_factor(const std::function<double(double)>& log_likelihood);

// Ordinary least squares, for the few and coarse hand checks where a median of slopes would
// only round them.
std::optional<slope_fit> least_squares_slope(const std::vector<point>& points);

}  // namespace fernholt::model
