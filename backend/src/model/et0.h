#pragma once

#include <optional>

namespace fernholt::model::fao56 {

// The FAO-56 reference evapotranspiration (Allen et al. 1998, Irrigation and Drainage Paper 56)
// and the pieces it is built from; equation numbers are the paper's. Units: °C, kPa, MJ m⁻² d⁻¹,
// m s⁻¹, mm d⁻¹.

double atmospheric_pressure(double elevation_m);                                          // eq. 7
double psychrometric_constant(double pressure_kpa);                                       // eq. 8
double saturation_vapour_pressure(double t_c);                                            // eq. 11
double mean_saturation_vapour_pressure(double t_min, double t_max);                       // eq. 12
double vapour_pressure_slope(double t_c);                                                 // eq. 13
double actual_vapour_pressure(double t_min, double t_max, double rh_min, double rh_max);  // eq. 17
double actual_vapour_pressure_from_mean_rh(double t_min, double t_max, double rh_mean);   // eq. 19
double extraterrestrial_radiation(double latitude_deg, int day_of_year);                  // eq. 21
double daylight_hours(double latitude_deg, int day_of_year);                              // eq. 34
double solar_radiation_from_sunshine(double sunshine_h, double daylight_h, double ra);    // eq. 35
double solar_radiation_from_temperature(double t_min, double t_max, double ra);           // eq. 50
double clear_sky_radiation(double elevation_m, double ra);                                // eq. 37
double net_longwave_radiation(double t_min, double t_max, double ea, double rs,
                              double rso);  // eq. 39

// The Penman–Monteith combination for a surface of resistance `rs_s_m` (70 s/m is the
// reference grass, eq. 6); aerodynamic resistance is 208/u₂ as for the reference.
double penman_monteith(double t_mean, double net_radiation, double u2, double vpd, double slope,
                       double gamma, double rs_s_m);

// One day's weather; what is missing is estimated as FAO-56 chapter 3 advises (wind 2 m/s,
// radiation from the temperature range, dew point at the minimum temperature).
struct day_weather {
  double t_min = 0;
  double t_max = 0;
  std::optional<double> rh_min;
  std::optional<double> rh_max;
  std::optional<double> rh_mean;
  std::optional<double> wind_2m;
  std::optional<double> sunshine_hours;
  std::optional<double> solar_radiation;
  double latitude_deg = 0;
  double elevation_m = 0;
  int day_of_year = 1;
};

// Daily ET₀, mm d⁻¹ (eq. 6), never below 0.
double reference_et(const day_weather& day);

}  // namespace fernholt::model::fao56
