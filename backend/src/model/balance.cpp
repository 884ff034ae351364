/*
 * Implements the pot water balance on W, the fraction of available water in [0, 1]. pot_of sizes
 * the pot, loss_rate gives the daily drop, dry and days_until move W forward in time and invert
 * that step, and watered, rained and refill_ml handle water arriving and the pour advice.
 */
#include "model/balance.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fernholt::model {
namespace {

constexpr double reference_depth_mm = 85;  // a 15 cm, 1.5 L pot
constexpr double available_fraction = 0.35;
constexpr double tapered_share = 0.7;
constexpr double rain_reaching_roots = 0.7;
constexpr double root_zone_store_mm = 45;  // loam, 150 mm per metre over 0.3 m of roots
constexpr double leaching_fraction = 0.15;

}  // namespace

pot pot_of(std::optional<double> volume_l, std::optional<double> diameter_cm,
           double soil_multiplier, bool in_ground) {
  const double m = std::clamp(soil_multiplier, 0.5, 2.0);
  pot p;
  if (in_ground) {
    p.in_ground = true;
    p.surface_m2 = 1;
    // One metre squared of ground with a 45 mm store holds 45,000 mL at m = 1.
    p.available_water_ml = root_zone_store_mm * 1000 / m;
    p.geometry_factor = 0.4;
    return p;
  }
  const bool has_volume = volume_l && *volume_l > 0;
  const bool has_diameter = diameter_cm && *diameter_cm > 0;
  if (!has_volume && !has_diameter) {
    // With no size known, the pot is the reference pot: 1500 × 0.35 = 525 mL at m = 1.
    p.available_water_ml = 1500 * available_fraction / m;
    return p;
  }
  double diameter_mm = has_diameter ? *diameter_cm * 10 : 0;
  double volume_mm3 = has_volume ? *volume_l * 1e6 : 0;
  if (!has_diameter) {
    // Inverts V = 0.7 · π·d²/4 · d. A 1.5 L pot gives d ≈ 140 mm, a depth of about 98 mm and a
    // geometry factor of about 0.87.
    diameter_mm = std::cbrt(4 * volume_mm3 / (tapered_share * std::numbers::pi));
  }
  const double area_mm2 = std::numbers::pi * diameter_mm * diameter_mm / 4;
  // A diameter of 15 cm alone gives V ≈ 1.86 L, a depth of 105 mm, a factor of about 0.81 and
  // about 649 mL available.
  if (!has_volume) volume_mm3 = tapered_share * area_mm2 * diameter_mm;
  const double depth_mm = std::clamp(volume_mm3 / area_mm2, 40.0, 250.0);
  p.surface_m2 = area_mm2 / 1e6;
  p.available_water_ml = volume_mm3 / 1000 * available_fraction / m;
  p.geometry_factor = std::clamp(reference_depth_mm / depth_mm, 0.4, 2.5);
  return p;
}

// At reference factors, an interval of 7 and a trigger of 0.4 give 0.6 / 7 ≈ 0.086 per day, so W
// falls from 1 to 0.4 in 7 days. Intervals below half a day count as 0.5.
double loss_rate(const rate_factors& f) {
  return (1 - f.trigger) / std::max(0.5, f.interval_days) * f.demand * f.geometry * f.drainage *
         f.season * f.correction;
}

// With w = 1, rate 0.086, trigger 0.4 and 10 days, W reaches the trigger after 7 days, then
// 0.4·e^(−0.64) ≈ 0.21.
double dry(double w, double rate, double trigger, double days) {
  if (rate <= 0 || days <= 0) return std::clamp(w, 0.0, 1.0);
  w = std::clamp(w, 0.0, 1.0);
  if (w > trigger) {
    const double to_trigger = (w - trigger) / rate;
    if (days <= to_trigger) return w - rate * days;
    days -= to_trigger;
    w = trigger;
  }
  return w * std::exp(-rate * days / trigger);
}

// Inverts dry. A target of 0 or below is never reached, because the exponential only approaches 0.
// With w = 1 and target 0.2 (same rate), the answer is 7 + 4.67·ln 2 ≈ 10.2 days.
std::optional<double> days_until(double w, double target, double rate, double trigger) {
  if (target >= w) return 0.0;
  if (rate <= 0 || target <= 0) return std::nullopt;
  if (target >= trigger) return (w - target) / rate;
  double days = 0;
  if (w > trigger) {
    days = (w - trigger) / rate;
    w = trigger;
  }
  return days + trigger / rate * std::log(w / target);
}

double watered(double w, std::optional<double> amount_ml, const pot& p) {
  if (!amount_ml || *amount_ml <= 0) return 1;
  // Never lowers W. For example, 262 mL into a 525 mL pot at W = 0.3 gives 0.8.
  return std::clamp(w + *amount_ml / p.available_water_ml, w, 1.0);
}

double rained(double w, double rain_mm, const pot& p) {
  if (rain_mm <= 0) return w;
  const double gained =
      p.in_ground ? rain_mm * 1000 / p.available_water_ml
                  : rain_mm * p.surface_m2 * 1000 * rain_reaching_roots / p.available_water_ml;
  return std::clamp(w + gained, w, 1.0);
}

double refill_ml(double w, const pot& p) {
  const double pour =
      (1 - std::clamp(w, 0.0, 1.0)) * p.available_water_ml / (1 - leaching_fraction);
  // At W = 0.4 in the reference pot: 0.6·525 / 0.85 ≈ 371 mL, rounded to 360. Never less than 60.
  return std::max(60.0, std::round(pour / 60) * 60);
}

}  // namespace fernholt::model
