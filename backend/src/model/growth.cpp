/*
 * Projects a plant's height and leaf count 90 days ahead from its size history. project_growth
 * sorts the history, drops future snapshots, and splits it into two series timed in days relative
 * to today. project_series fits each series. With at least four points it fits a logistic curve by
 * grid search over the ceiling; with fewer points, or when no ceiling fits, it uses a damped
 * exponential. Each result is floored at the latest size. Its confidence falls with the fit's
 * relative error and with too few points. The weaker of the two confidences is reported.
 */
#include "model/growth.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "model/learning.h"

namespace fernholt::model {
namespace {

constexpr int logistic_min_points = 4;
constexpr int full_confidence_points = 6;
constexpr int recent_days = 60;
constexpr double damping = 0.5;
constexpr int ceiling_steps = 48;

struct line {
  double intercept = 0;
  double slope = 0;
};

// The line passes through the centroid, so the intercept follows from the means and the slope.
// There is none when the slope fit fails: fewer than two points, or all on one day.
std::optional<line> fit_line(const std::vector<point>& points) {
  const auto fit = least_squares_slope(points);
  if (!fit) return std::nullopt;
  double t_mean = 0;
  double y_mean = 0;
  for (const auto& p : points) {
    t_mean += p.day;
    y_mean += p.value;
  }
  t_mean /= static_cast<double>(points.size());
  y_mean /= static_cast<double>(points.size());
  return line{y_mean - fit->per_day * t_mean, fit->per_day};
}

struct series_projection {
  double value = 0;
  double confidence = 0;
};

double rms_relative(const std::vector<point>& points, double (*curve)(double, const double*),
                    const double* params) {
  double squares = 0;
  double mean = 0;
  for (const auto& p : points) {
    const double miss = curve(p.day, params) - p.value;
    squares += miss * miss;
    mean += p.value;
  }
  mean /= static_cast<double>(points.size());
  // The error is the RMS miss divided by the mean size. A non-positive mean yields 1, which gives
  // a confidence of 0.
  return mean > 0 ? std::sqrt(squares / static_cast<double>(points.size())) / mean : 1;
}

// params: ceiling K, intercept a, rate r.
double logistic(double t, const double* params) {
  return params[0] / (1 + std::exp(-(params[1] + params[2] * t)));
}

// params: intercept a, rate g of ln(size).
double exponential(double t, const double* params) { return std::exp(params[0] + params[1] * t); }

// For each ceiling K the logit ln(H / (K − H)) is a straight line in time, so a grid over K with
// a least-squares line at each is an exact, deterministic fit of the other two parameters.
std::optional<series_projection> logistic_projection(const std::vector<point>& points,
                                                     double latest, double growth_factor) {
  double largest = 0;
  for (const auto& p : points) largest = std::max(largest, p.value);
  std::optional<std::array<double, 3>> best;
  double best_error = 0;
  for (int i = 0; i <= ceiling_steps; ++i) {
    // Ceilings form a geometric grid from 1.1 × largest (i = 0) to 5 × largest (i = 48). Each K
    // exceeds every size, so K − H stays positive and the log is defined.
    const double k = largest * 1.1 * std::pow(5 / 1.1, static_cast<double>(i) / ceiling_steps);
    std::vector<point> logits;
    for (const auto& p : points) logits.push_back({p.day, std::log(p.value / (k - p.value))});
    const auto fitted = fit_line(logits);
    // A flat or falling logit shows no approach to this ceiling, so the ceiling is skipped. If
    // every ceiling is skipped, the damped fit is used instead.
    if (!fitted || fitted->slope <= 0) continue;
    const std::array<double, 3> params = {k, fitted->intercept, fitted->slope};
    const double error = rms_relative(points, logistic, params.data());
    if (!best || error < best_error) {
      best = params;
      best_error = error;
    }
  }
  if (!best) return std::nullopt;
  const double k = (*best)[0];
  const double r = (*best)[2] * growth_factor;
  // The closed-form logistic is restarted from the latest size, capped at 0.99 K so that K − from
  // stays positive. For K = 100, from = 50 and r = 0.02: e^(−1.8) ≈ 0.165, giving 100/1.165 ≈
  // 85.8.
  const double from = std::min(latest, k * 0.99);
  const double value = k / (1 + (k - from) / from * std::exp(-r * growth_horizon_days));
  return series_projection{value, std::clamp(1 - best_error, 0.0, 1.0)};
}

std::optional<series_projection> damped_projection(const std::vector<point>& points, double latest,
                                                   double growth_factor) {
  std::vector<point> logs;
  const double last_day = points.back().day;
  for (const auto& p : points) {
    // Only the last 60 days set the exponential rate.
    if (p.day >= last_day - recent_days) logs.push_back({p.day, std::log(p.value)});
  }
  // Without a rising fit, the rate stays 0 and the curve is flat at the latest size, which is also
  // the curve scored for error.
  double params[2] = {std::log(latest), 0};
  if (const auto fitted = fit_line(logs); fitted && fitted->slope > 0) {
    params[0] = fitted->intercept;
    params[1] = fitted->slope;
  }
  const double error = rms_relative(points, exponential, params);
  // The rate is halved. For example, 0.01/day at factor 1 gives 0.005 × 90 = 0.45, so the size is
  // multiplied by about 1.57.
  const double rate = params[1] * damping * growth_factor;
  return series_projection{latest * std::exp(rate * growth_horizon_days),
                           std::clamp(1 - error, 0.0, 1.0)};
}

std::optional<series_projection> project_series(const std::vector<point>& points,
                                                double growth_factor) {
  if (points.size() < 2) return std::nullopt;
  const double latest = points.back().value;
  std::optional<series_projection> out;
  if (static_cast<int>(points.size()) >= logistic_min_points) {
    out = logistic_projection(points, latest, growth_factor);
  }
  if (!out) out = damped_projection(points, latest, growth_factor);
  // A projection never falls below the latest size.
  out->value = std::max(out->value, latest);
  // Three points scale the confidence by 3/6 = 0.5.
  out->confidence *= std::min(1.0, static_cast<double>(points.size()) / full_confidence_points);
  return out;
}

}  // namespace

std::optional<growth_projection> project_growth(std::vector<size_on_day> history,
                                                std::int64_t today, std::int64_t now,
                                                double growth_factor) {
  std::stable_sort(history.begin(), history.end(),
                   [](const size_on_day& a, const size_on_day& b) { return a.day < b.day; });
  std::vector<point> heights;
  std::vector<point> leaves;
  for (const auto& s : history) {
    // Days are counted relative to today, so every kept point lies at or before 0 and the sort
    // puts the latest size last.
    if (s.day > today) continue;
    const double day = static_cast<double>(s.day - today);
    // Non-positive sizes are dropped because the fits take their logs.
    if (s.height_cm && *s.height_cm > 0) heights.push_back({day, *s.height_cm});
    if (s.leaf_count && *s.leaf_count > 0) leaves.push_back({day, *s.leaf_count});
  }
  const double factor = std::clamp(growth_factor, 0.0, 1.0);
  const auto height = project_series(heights, factor);
  const auto leaf = project_series(leaves, factor);
  if (!height && !leaf) return std::nullopt;
  growth_projection out;
  // The projection time is now plus 90 × 86400 seconds.
  out.projected_at = now + static_cast<std::int64_t>(growth_horizon_days) * 86400;
  if (height) out.projected_height = std::round(height->value * 10) / 10;
  if (leaf) out.projected_leaf_count = std::round(leaf->value);
  // The weaker of the two fits speaks for the projection.
  out.growth_confidence =
      std::min(height ? height->confidence : 1.0, leaf ? leaf->confidence : 1.0);
  // Height is rounded to 0.1 cm, leaf count to a whole number and confidence to 0.01.
  out.growth_confidence = std::round(out.growth_confidence * 100) / 100;
  return out;
}

}  // namespace fernholt::model
