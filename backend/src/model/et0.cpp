/*
 * Computes the FAO-56 daily reference evapotranspiration for one day's weather. The file-local
 * helpers and the exported equation functions are stateless. reference_et chains them in a fixed
 * order: vapour pressures from temperature and humidity, then shortwave radiation from latitude
 * and day of year, then net radiation, then the Penman–Monteith combination at the reference grass
 * resistance of 70 s/m. Each missing input falls back to an estimate, taken in a fixed order of
 * preference.
 */
#include "model/et0.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fernholt::model::fao56 {
namespace {

constexpr double solar_constant = 0.0820;       // MJ m⁻² min⁻¹
constexpr double stefan_boltzmann = 4.903e-9;   // MJ K⁻⁴ m⁻² d⁻¹
constexpr double albedo = 0.23;                 // the reference grass
constexpr double radiation_coefficient = 0.16;  // kRs for interior locations (eq. 50)

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

double sunset_hour_angle(double latitude_rad, double declination) {
  // The clamp keeps acos in its domain near the poles. In polar night the product exceeds 1 and
  // the angle is 0, giving 0 h of daylight. Under the midnight sun it falls below −1 and the angle
  // is π, giving 24 h.
  return std::acos(std::clamp(-std::tan(latitude_rad) * std::tan(declination), -1.0, 1.0));
}

double declination(int day_of_year) {
  // The declination swings between about ±0.409 rad, roughly ±23.4°.
  return 0.409 * std::sin(2 * std::numbers::pi / 365 * day_of_year - 1.39);  // eq. 24
}

}  // namespace

double atmospheric_pressure(double elevation_m) {
  // At 0 m this is 101.3 kPa. At 1000 m it is 101.3 × (286.5/293)^5.26 ≈ 90.0 kPa.
  return 101.3 * std::pow((293.0 - 0.0065 * elevation_m) / 293.0, 5.26);
}

double psychrometric_constant(double pressure_kpa) { return 0.665e-3 * pressure_kpa; }

double saturation_vapour_pressure(double t_c) {
  // At 0 °C this is 0.6108 kPa; at 20 °C it is about 2.338 kPa.
  return 0.6108 * std::exp(17.27 * t_c / (t_c + 237.3));
}

double mean_saturation_vapour_pressure(double t_min, double t_max) {
  // Averaging the values at both extremes gives more than taking the value at the mean
  // temperature, because the curve is convex.
  return (saturation_vapour_pressure(t_max) + saturation_vapour_pressure(t_min)) / 2;
}

double vapour_pressure_slope(double t_c) {
  return 4098.0 * saturation_vapour_pressure(t_c) / std::pow(t_c + 237.3, 2);
}

double actual_vapour_pressure(double t_min, double t_max, double rh_min, double rh_max) {
  // The coolest hours are paired with the highest humidity and the warmest hours with the lowest.
  return (saturation_vapour_pressure(t_min) * rh_max / 100 +
          saturation_vapour_pressure(t_max) * rh_min / 100) /
         2;
}

double actual_vapour_pressure_from_mean_rh(double t_min, double t_max, double rh_mean) {
  return rh_mean / 100 * mean_saturation_vapour_pressure(t_min, t_max);
}

double extraterrestrial_radiation(double latitude_deg, int day_of_year) {
  const double phi = radians(latitude_deg);
  // The inverse relative Earth–Sun distance runs from about 0.967 to 1.033 over the year.
  const double dr = 1 + 0.033 * std::cos(2 * std::numbers::pi / 365 * day_of_year);  // eq. 23
  const double delta = declination(day_of_year);
  const double ws = sunset_hour_angle(phi, delta);
  // The factor 24 × 60 turns the per-minute solar constant into a daily total.
  return 24 * 60 / std::numbers::pi * solar_constant * dr *
         (ws * std::sin(phi) * std::sin(delta) + std::cos(phi) * std::cos(delta) * std::sin(ws));
}

double daylight_hours(double latitude_deg, int day_of_year) {
  return 24 / std::numbers::pi * sunset_hour_angle(radians(latitude_deg), declination(day_of_year));
}

double solar_radiation_from_sunshine(double sunshine_h, double daylight_h, double ra) {
  return (0.25 + 0.50 * sunshine_h / daylight_h) * ra;
}

double solar_radiation_from_temperature(double t_min, double t_max, double ra) {
  // A negative temperature range is treated as 0. A 9 °C range gives 0.16 × 3 = 0.48 of Ra.
  return radiation_coefficient * std::sqrt(std::max(0.0, t_max - t_min)) * ra;
}

double clear_sky_radiation(double elevation_m, double ra) {
  return (0.75 + 2e-5 * elevation_m) * ra;
}

double net_longwave_radiation(double t_min, double t_max, double ea, double rs, double rso) {
  const double tk_max = t_max + 273.16;
  const double tk_min = t_min + 273.16;
  // The relative shortwave is capped at 1. When there is no clear-sky radiation it falls back to
  // 0.5, so the cloud factor 1.35·rel − 0.35 becomes 0.325. The factor runs from −0.35 at rel 0 to
  // 1 at rel 1.
  const double relative = rso > 0 ? std::min(1.0, rs / rso) : 0.5;
  return stefan_boltzmann * (std::pow(tk_max, 4) + std::pow(tk_min, 4)) / 2 *
         (0.34 - 0.14 * std::sqrt(std::max(0.0, ea))) * (1.35 * relative - 0.35);
}

double penman_monteith(double t_mean, double net_radiation, double u2, double vpd, double slope,
                       double gamma, double rs_s_m) {
  // The factor 0.408 converts MJ m⁻² into mm of water evaporated.
  const double numerator =
      0.408 * slope * net_radiation + gamma * 900.0 / (t_mean + 273.0) * u2 * vpd;
  // With aerodynamic resistance 208/u₂, the ratio rs/ra is rs·u₂/208; for 70 s/m this is about
  // 0.34·u₂.
  const double denominator = slope + gamma * (1 + rs_s_m * u2 / 208.0);
  return numerator / denominator;
}

double reference_et(const day_weather& day) {
  const double t_mean = (day.t_min + day.t_max) / 2;
  const double es = mean_saturation_vapour_pressure(day.t_min, day.t_max);
  // This default is overridden by humidity when it is given; a min/max pair is preferred over a
  // mean.
  double ea = saturation_vapour_pressure(day.t_min);  // eq. 48: dew point near the minimum
  if (day.rh_min && day.rh_max) {
    ea = actual_vapour_pressure(day.t_min, day.t_max, *day.rh_min, *day.rh_max);
  } else if (day.rh_mean) {
    ea = actual_vapour_pressure_from_mean_rh(day.t_min, day.t_max, *day.rh_mean);
  }
  const double ra = extraterrestrial_radiation(day.latitude_deg, day.day_of_year);
  // Radiation sources, by preference: a measured value, then sunshine hours, then the temperature
  // range.
  double rs = solar_radiation_from_temperature(day.t_min, day.t_max, ra);
  if (day.solar_radiation) {
    rs = *day.solar_radiation;
  } else if (day.sunshine_hours) {
    rs = solar_radiation_from_sunshine(*day.sunshine_hours,
                                       daylight_hours(day.latitude_deg, day.day_of_year), ra);
  }
  const double rso = clear_sky_radiation(day.elevation_m, ra);
  const double rn =
      (1 - albedo) * rs - net_longwave_radiation(day.t_min, day.t_max, ea, rs, rso);  // eq. 40
  const double gamma = psychrometric_constant(atmospheric_pressure(day.elevation_m));
  // Wind defaults to 2 m/s. The vapour pressure deficit is floored at 0 so that air wetter than
  // saturation cannot drive the aerodynamic term negative.
  const double et0 = penman_monteith(t_mean, rn, day.wind_2m.value_or(2.0), std::max(0.0, es - ea),
                                     vapour_pressure_slope(t_mean), gamma, 70.0);
  // Net radiation can be negative, for example from strong long-wave loss, so the result is
  // floored at 0.
  return std::max(0.0, et0);
}

}  // namespace fernholt::model::fao56
