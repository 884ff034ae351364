/*
 * Keeps a learned correction as a log factor with a variance and updates it like a one-dimensional
 * Kalman filter. drift widens the variance with elapsed days, and observe blends in a new log
 * estimate by the ratio of variance to noise. factor and confidence read the state out. The file
 * also fits slopes to day/value points: a median-based robust fit and an ordinary least-squares
 * fit, each reporting a standard error, a point count and a span in hours. estimate_log_factor
 * gives the likelihood-weighted mean and spread on a grid over the allowed range.
 */
#include "model/learning.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fernholt::model {
namespace {

// The variance grows by 0.0004 a day, which is 0.02 of log-factor drift per day, squared.
constexpr double drift_per_day = 0.02 * 0.02;
constexpr double prior_sd = 0.4;

// The noise floor depends on the kind of evidence, smallest for sensors.
double floor_sd(evidence kind) {
  switch (kind) {
    case evidence::sensor:
      return 0.10;
    case evidence::hand_checks:
      return 0.35;
    case evidence::watering_rhythm:
      return 0.5;
  }
  return 0.5;
}

double median(std::vector<double> values) {
  // nth_element puts the upper middle value in place. For an even count, the largest value before
  // it is the lower middle. For {1, 4, 2, 3} that gives 3 and 2, so the median is 2.5.
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  if (values.size() % 2 == 1) return *middle;
  const double upper = *middle;
  const double lower = *std::max_element(values.begin(), middle);
  return (lower + upper) / 2;
}

// Returns the sum of squared deviations of the days and writes their mean through mean_day.
double time_spread(const std::vector<point>& points, double& mean_day) {
  mean_day = 0;
  for (const auto& p : points) mean_day += p.day;
  mean_day /= static_cast<double>(points.size());
  double sxx = 0;
  for (const auto& p : points) sxx += (p.day - mean_day) * (p.day - mean_day);
  return sxx;
}

}  // namespace

void drift(correction& c, double days) {
  // A variance of 0.01 becomes 0.022 after 30 days. It never exceeds the prior variance of 0.16.
  if (days > 0) c.variance = std::min(prior_sd * prior_sd, c.variance + drift_per_day * days);
}

void observe(correction& c, double z, evidence kind, double relative_error, int samples,
             double span_hours) {
  // A non-finite estimate is dropped whole, including its sample count and span.
  if (!std::isfinite(z)) return;
  const double noise = relative_error * relative_error + floor_sd(kind) * floor_sd(kind);
  // At prior variance 0.16 with sensor noise 0.01 (no relative error), the gain is 0.16/0.17 ≈
  // 0.94, so the estimate moves most of the way to z.
  const double gain = c.variance / (c.variance + noise);
  c.log_factor =
      std::clamp(c.log_factor + gain * (z - c.log_factor), -max_log_factor, max_log_factor);
  c.variance *= 1 - gain;
  // Counts and spans accumulate across observations and are not reset by drift.
  c.sample_count += samples;
  c.span_hours += span_hours;
}

double factor(const correction& c) { return std::exp(c.log_factor); }

double confidence(const correction& c) {
  // Confidence is 0 at the prior spread and 1 at zero variance. A variance of 0.04 (sd 0.2) gives
  // 0.5.
  return std::clamp(1 - std::sqrt(c.variance) / prior_sd, 0.0, 1.0);
}

std::optional<slope_fit> robust_slope(const std::vector<point>& points) {
  if (points.size() < 2) return std::nullopt;
  std::vector<double> slopes;
  slopes.reserve(points.size() * (points.size() - 1) / 2);
  for (std::size_t i = 0; i < points.size(); ++i) {
    for (std::size_t j = i + 1; j < points.size(); ++j) {
      const double dt = points[j].day - points[i].day;
      // Pairs on the same day give no slope and are skipped.
      if (std::abs(dt) > 1e-9) slopes.push_back((points[j].value - points[i].value) / dt);
    }
  }
  if (slopes.empty()) return std::nullopt;
  const double slope = median(slopes);
  std::vector<double> intercepts;
  for (const auto& p : points) intercepts.push_back(p.value - slope * p.day);
  const double intercept = median(intercepts);
  std::vector<double> residuals;
  for (const auto& p : points) residuals.push_back(std::abs(p.value - intercept - slope * p.day));
  // Scaling the median absolute residual by 1.4826 estimates a standard deviation under normal
  // noise. The slope's standard error is this sigma divided by √sxx.
  const double sigma = 1.4826 * median(residuals);
  double mean_day = 0;
  const double sxx = time_spread(points, mean_day);
  if (sxx <= 0) return std::nullopt;
  const auto [first, last] = std::minmax_element(
      points.begin(), points.end(), [](const point& a, const point& b) { return a.day < b.day; });
  return slope_fit{slope, sigma / std::sqrt(sxx), static_cast<int>(points.size()),
                   (last->day - first->day) * 24};
}

log_factor_estimate estimate_log_factor(const std::function<double(double)>& log_likelihood) {
  constexpr std::size_t steps = 110;
  std::vector<double> grid(steps + 1);
  std::vector<double> log_weights(steps + 1);
  double highest = -std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i <= steps; ++i) {
    // 111 evenly spaced points cover −max_log_factor to +max_log_factor.
    grid[i] = -max_log_factor + 2 * max_log_factor * static_cast<double>(i) / steps;
    log_weights[i] = log_likelihood(grid[i]);
    highest = std::max(highest, log_weights[i]);
  }
  double total = 0;
  double sum = 0;
  double squares = 0;
  for (std::size_t i = 0; i <= steps; ++i) {
    // Subtracting the highest log weight keeps exp from underflowing; the top point gets weight 1.
    const double weight = std::exp(log_weights[i] - highest);
    total += weight;
    sum += weight * grid[i];
    squares += weight * grid[i] * grid[i];
  }
  const double mean = sum / total;
  // The variance is floored at 0 against rounding error before the square root.
  return {mean, std::sqrt(std::max(0.0, squares / total - mean * mean))};
}

std::optional<slope_fit> least_squares_slope(const std::vector<point>& points) {
  if (points.size() < 2) return std::nullopt;
  double mean_day = 0;
  const double sxx = time_spread(points, mean_day);
  if (sxx <= 0) return std::nullopt;
  double mean_value = 0;
  for (const auto& p : points) mean_value += p.value;
  mean_value /= static_cast<double>(points.size());
  double sxy = 0;
  for (const auto& p : points) sxy += (p.day - mean_day) * (p.value - mean_value);
  const double slope = sxy / sxx;
  double squared = 0;
  for (const auto& p : points) {
    const double r = p.value - mean_value - slope * (p.day - mean_day);
    squared += r * r;
  }
  // Degrees of freedom are n − 2 but at least 1. Two points fit exactly, with zero residual.
  const double dof = std::max(1.0, static_cast<double>(points.size()) - 2);
  const auto [first, last] = std::minmax_element(
      points.begin(), points.end(), [](const point& a, const point& b) { return a.day < b.day; });
  // The standard error of the slope is √(residual variance / sxx).
  return slope_fit{slope, std::sqrt(squared / dof / sxx), static_cast<int>(points.size()),
                   (last->day - first->day) * 24};
}

}  // namespace fernholt::model
