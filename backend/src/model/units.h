#pragma once

namespace fernholt::model::units {

// Light. A foot-candle is a lumen per square foot; for daylight a lux carries about 0.0185
// µmol m⁻² s⁻¹ of photosynthetic photons, a foot-candle 0.200 (Apogee's conversion table).
inline constexpr double lux_per_foot_candle = 10.764;
double foot_candles_to_lux(double fc);
double lux_to_ppfd(double lux);
double foot_candles_to_ppfd(double fc);
// Daily light integral, mol m⁻² d⁻¹, from a mean photon flux over a photoperiod.
double daily_light_integral(double ppfd, double hours);
// Daylight: about 1.895 µmol of photons per joule of total shortwave, so this many MJ m⁻² d⁻¹.
double shortwave_from_light_integral(double dli);

// Wind measured at `height_m` above ground, brought to the 2 m of the reference surface
// (FAO-56 eq. 47, logarithmic profile).
double wind_at_two_metres(double speed_ms, double height_m);

double kmh_to_ms(double kmh);
double fahrenheit_to_celsius(double f);

}  // namespace fernholt::model::units
