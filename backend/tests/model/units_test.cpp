#include "model/units.h"

#include <gtest/gtest.h>

namespace fernholt::model::units {
namespace {

struct conversion {
  const char* name;
  double computed;
  double expected;
  double tolerance;
};

class converts : public ::testing::TestWithParam<conversion> {};

TEST_P(converts, as_published) {
  EXPECT_NEAR(GetParam().computed, GetParam().expected, GetParam().tolerance) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    units, converts,
    ::testing::Values(
        // Apogee's table: 10,020 fc of sunlight carry 2000 µmol m⁻² s⁻¹.
        conversion{"sunlight fc to PPFD", foot_candles_to_ppfd(10020), 2004, 1},
        conversion{"fc to lux", foot_candles_to_lux(1000), 10764, 1},
        // About 54 lux of daylight per µmol m⁻² s⁻¹.
        conversion{"lux to PPFD", lux_to_ppfd(54000), 999, 1},
        conversion{"DLI, 150 fc for 12 h", daily_light_integral(30, 12), 1.296, 0.001},
        conversion{"DLI, full sun 12 h", daily_light_integral(2000, 12), 86.4, 0.01},
        // FAO-56 example 14: 3.2 m/s at 10 m is 2.4 m/s at 2 m.
        conversion{"wind 10 m to 2 m", wind_at_two_metres(3.2, 10), 2.4, 0.01},
        conversion{"wind at 2 m unchanged", wind_at_two_metres(3.0, 2), 3.0, 0.01},
        conversion{"km/h to m/s", kmh_to_ms(10), 2.778, 0.001},
        conversion{"°F to °C", fahrenheit_to_celsius(70), 21.11, 0.01}));

}  // namespace
}  // namespace fernholt::model::units
