#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/bundle.h"
#include "model/environment.h"
#include "model/growth.h"
#include "model/light_fit.h"

namespace fernholt::model {

struct observed_depletion {
  double rate_per_day = 0;  // percent of available water per day
  double confidence = 0;
  int sample_count = 0;
  double span_hours = 0;
};

struct propagation_readiness {
  std::vector<std::string> optimal_seasons;
  std::string method;
  std::string substrate;
  std::string environment;
  double temperature_c = 20;
  int estimated_days = 42;
  double score = 0;
  std::string reason;
};

struct health_trend {
  std::string direction;  // improving, declining, stable
  std::string observation;
};

struct fertilizer_recommendation {
  std::string type;
  std::optional<std::string> npk;
  std::string frequency;
  bool is_paused = false;
  std::optional<std::string> seasonal_adjustment;
  std::vector<std::string> recommended_seasons;  // empty when it feeds all year
  std::optional<bool> is_liquid;
};

// Where the plant's care profile came from.
struct care_basis_used {
  std::string rank;  // species, genus, family, default, or profile when its own interval rules
  std::string name;
  std::string source;
};

// Everything one calibration writes: the model's keys of the specimen's shadow document, its
// vitality score and the calibration time.
struct shadow {
  instant calibrated_at = 0;
  std::string status;
  std::string health_status;
  std::string moisture_status;
  double virtual_moisture = 0;  // percent of available water
  double daily_depletion_percentage = 0;
  std::string depletion_source;  // sensor, manual, model
  std::optional<observed_depletion> observed;
  double depletion_correction_factor = 1;
  double watering_confidence = 0;
  double current_watering_interval_days = 0;
  double current_fertilizing_interval_days = 0;
  std::optional<std::string> interval_change_reason;
  std::optional<instant> next_watering;
  std::optional<instant> next_fertilizing;
  std::optional<instant> fertilize_paused_until;
  std::optional<instant> next_photo;
  std::optional<instant> last_watering;
  std::optional<instant> last_fertilizing;
  std::optional<instant> critically_dry_since;
  bool repotting_needed = false;
  double suggested_water_ml = 0;
  std::string nutrition_status;  // depleted, normal
  std::string stress_modifier;   // none, mild, moderate, severe
  air_used weather;
  light_used light;
  std::optional<propagation_readiness> propagation;
  std::optional<lighting_assessment> lighting;
  std::optional<placement_hint> placement;
  std::optional<health_trend> trend;
  std::optional<std::string> next_likely_risk;
  std::optional<std::string> next_opportunity;
  fertilizer_recommendation fertilizer;
  std::optional<double> current_height_cm;
  std::optional<double> current_leaf_count;
  std::optional<growth_projection> growth;
  care_basis_used care_basis;
  std::optional<double> vitality_score;  // none while there are fewer than 3 days of history
};

}  // namespace fernholt::model
