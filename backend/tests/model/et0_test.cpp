// The FAO-56 equations against the paper's own worked examples (Allen et al. 1998, chapters 3
// and 4), at the precision the paper prints.
#include "model/et0.h"

#include <gtest/gtest.h>

namespace fernholt::model::fao56 {
namespace {

struct example {
  const char* name;
  double computed;
  double expected;
  double tolerance;
};

class worked_example : public ::testing::TestWithParam<example> {};

TEST_P(worked_example, matches_the_paper) {
  EXPECT_NEAR(GetParam().computed, GetParam().expected, GetParam().tolerance) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    fao56, worked_example,
    ::testing::Values(
        // Example 2: pressure and psychrometric constant at 1800 m.
        example{"pressure at 1800 m", atmospheric_pressure(1800), 81.8, 0.05},
        example{"gamma at 1800 m", psychrometric_constant(atmospheric_pressure(1800)), 0.054,
                0.0005},
        // Example 3: mean saturation vapour pressure for 15 and 24.5 °C.
        example{"e° at 24.5 °C", saturation_vapour_pressure(24.5), 3.075, 0.001},
        example{"e° at 15 °C", saturation_vapour_pressure(15), 1.705, 0.001},
        example{"es for 15–24.5 °C", mean_saturation_vapour_pressure(15, 24.5), 2.39, 0.005},
        // Example 5: actual vapour pressure from RHmax 82 % and RHmin 54 %.
        example{"ea from RH extremes", actual_vapour_pressure(18, 25, 54, 82), 1.70, 0.005},
        // Example 8: extraterrestrial radiation at 20°S on 3 September.
        example{"Ra 20°S 3 Sep", extraterrestrial_radiation(-20, 246), 32.2, 0.05},
        // Example 9: daylight hours for the same place and day.
        example{"N 20°S 3 Sep", daylight_hours(-20, 246), 11.7, 0.05},
        // Example 10: Rio de Janeiro (22°54'S), 15 May, 220 hours of sunshine in the month.
        example{"Ra Rio 15 May", extraterrestrial_radiation(-22.9, 135), 25.1, 0.05},
        example{"Rs Rio 15 May",
                solar_radiation_from_sunshine(7.1, daylight_hours(-22.9, 135),
                                              extraterrestrial_radiation(-22.9, 135)),
                14.5, 0.05},
        // Example 11: net longwave radiation, Rs/Rso = 14.5/18.8.
        example{"Rnl", net_longwave_radiation(19.1, 25.1, 2.1, 14.5, 18.8), 3.5, 0.05},
        // Tetens at room temperature.
        example{"e° at 21 °C", saturation_vapour_pressure(21), 2.487, 0.001}));

// Example 18: daily ET₀ for Brussels (50°48'N, 100 m) on 6 July: 21.5 / 12.3 °C, RH 63–84 %,
// wind 10 km/h at 10 m, 9.25 hours of sunshine → 3.9 mm/day.
TEST(reference_et, brussels_on_6_july) {
  day_weather day;
  day.t_min = 12.3;
  day.t_max = 21.5;
  day.rh_min = 63;
  day.rh_max = 84;
  day.wind_2m = 2.078;
  day.sunshine_hours = 9.25;
  day.latitude_deg = 50.8;
  day.elevation_m = 100;
  day.day_of_year = 187;
  EXPECT_NEAR(extraterrestrial_radiation(50.8, 187), 41.09, 0.05);
  EXPECT_NEAR(daylight_hours(50.8, 187), 16.1, 0.05);
  EXPECT_NEAR(reference_et(day), 3.9, 0.05);
}

// Missing radiation and wind fall back to the paper's own estimates: a hot dry day still demands
// several millimetres, a cold damp one little.
TEST(reference_et, estimates_what_is_missing) {
  day_weather hot;
  hot.t_min = 18;
  hot.t_max = 32;
  hot.rh_mean = 35;
  hot.latitude_deg = 45;
  hot.day_of_year = 196;
  day_weather cold = hot;
  cold.t_min = 1;
  cold.t_max = 6;
  cold.rh_mean = 90;
  cold.day_of_year = 15;
  EXPECT_GT(reference_et(hot), 5);
  EXPECT_LT(reference_et(cold), 1);
  EXPECT_GE(reference_et(cold), 0);
}

}  // namespace
}  // namespace fernholt::model::fao56
