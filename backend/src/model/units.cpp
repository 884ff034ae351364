/*
 * Unit conversions for light, wind and temperature used by the model.
 */
#include "model/units.h"

#include <cmath>

namespace fernholt::model::units {

double foot_candles_to_lux(double fc) { return fc * lux_per_foot_candle; }
double lux_to_ppfd(double lux) { return lux * 0.0185; }
double foot_candles_to_ppfd(double fc) { return fc * 0.200; }
// For example, a PPFD of 200 over 12 hours gives 200 × 3600 × 12 / 10⁶ = 8.64 mol m⁻² d⁻¹.
double daily_light_integral(double ppfd, double hours) { return ppfd * 3600.0 * hours / 1e6; }
double shortwave_from_light_integral(double dli) { return dli / 1.895; }

double wind_at_two_metres(double speed_ms, double height_m) {
  return speed_ms * 4.87 / std::log(67.8 * height_m - 5.42);
}

double kmh_to_ms(double kmh) { return kmh / 3.6; }
double fahrenheit_to_celsius(double f) { return (f - 32.0) * 5.0 / 9.0; }

}  // namespace fernholt::model::units
