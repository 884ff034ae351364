/*
 * Turns a finger-test value into the likelihood of seeing it for a given water content W. Finger
 * noise and the uncertainty in W are combined into one spread. A word's value is scored as the
 * chance of the feeling falling in that word's band; any other value is scored as a point density.
 */
#include "model/finger_check.h"

#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace fernholt::model {
namespace {

constexpr std::array<double, 5> words_pct = {10, 30, 55, 75, 95};
constexpr double mistaken_tap = 1e-3;

double normal_cdf(double z) { return 0.5 * std::erfc(-z / std::numbers::sqrt2); }

}  // namespace

double check_probability(double percent, double w, double w_sd) {
  // With w_sd = 0.1 the spread is 100·√(0.0225 + 0.01) ≈ 18 points.
  const double sd = 100 * std::sqrt(finger_noise_w * finger_noise_w + w_sd * w_sd);
  const double felt = 100 * w;
  for (std::size_t i = 0; i < words_pct.size(); ++i) {
    if (std::abs(percent - words_pct[i]) > 0.5) continue;
    // A word's band runs between the midpoints to its neighbours, open at both ends of the scale:
    // "Damp" (55) covers 42.5 to 65, and "Wet" covers 85 upward.
    const double low =
        i == 0 ? -std::numeric_limits<double>::infinity() : (words_pct[i - 1] + words_pct[i]) / 2;
    const double high = i + 1 == words_pct.size() ? std::numeric_limits<double>::infinity()
                                                  : (words_pct[i] + words_pct[i + 1]) / 2;
    return mistaken_tap + normal_cdf((high - felt) / sd) - normal_cdf((low - felt) / sd);
  }
  // A plain reading: the chance of landing within a point of it.
  const double z = (percent - felt) / sd;
  // This is the normal density per point, an approximation of the chance of landing within one
  // point.
  return mistaken_tap + std::exp(-z * z / 2) / (sd * std::sqrt(2 * std::numbers::pi));
}

}  // namespace fernholt::model
