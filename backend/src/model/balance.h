#pragma once

#include <optional>

namespace fernholt::model {

// The water held in one pot. The state W is the fraction of plant-available water left: 1 just
// after a watering has drained, 0 at the wilting point. Between "full" and "dry" a pot holds
// AW = 0.35 of its volume in an all-purpose mix; a faster-draining mix holds less (0.35 / m).
struct pot {
  double available_water_ml = 525;  // the reference pot: 15 cm, 1.5 L, all-purpose
  double surface_m2 = 0.0177;
  double geometry_factor = 1;  // drying speed against the reference pot's depth
  bool in_ground = false;
};

// A pot from what the profile knows. A missing volume or diameter is estimated from the other
// (a tapered pot holds about 0.7 of its cylinder); both missing is the reference pot. Depth
// (volume over surface) sets the drying speed: storage grows with volume, demand with the
// canopy, and the canopy of a plant sized to its pot with the pot's surface.
pot pot_of(std::optional<double> volume_l, std::optional<double> diameter_cm,
           double soil_multiplier, bool in_ground);

// The daily loss of W at full supply. Anchored so that at reference conditions the plant dries
// from full to its trigger in exactly its species interval; every factor is a ratio to those
// conditions: evaporative demand, pot depth, soil drainage, the resting season and the
// plant's own learned correction.
struct rate_factors {
  double interval_days = 7;
  double trigger = 0.4;
  double demand = 1;
  double geometry = 1;
  double drainage = 1;
  double season = 1;
  double correction = 1;
};
double loss_rate(const rate_factors& f);

// W after `days` at `rate`. Loss is constant down to the trigger and then slows in proportion
// to what is left (FAO-56 water-stress coefficient Ks = W / trigger), so it is solved exactly:
// linear, then exponential; W never goes below 0.
double dry(double w, double rate, double trigger, double days);

// Days until W falls to `target` (≤ W) at `rate`; none when it never does.
std::optional<double> days_until(double w, double target, double rate, double trigger);

// A watering refills the deficit with the logged amount, or to full when none was logged.
double watered(double w, std::optional<double> amount_ml, const pot& p);

// Rain on an outdoor pot: little of a shower reaches the roots (canopy and rim shed about a
// third); in the ground it counts in full against a 45 mm root-zone store.
double rained(double w, double rain_mm, const pot& p);

// What to pour to refill from W to full and let 15 % drain, rounded to 60 mL steps.
double refill_ml(double w, const pot& p);

}  // namespace fernholt::model
