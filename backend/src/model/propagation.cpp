/*
 * Builds a plant's propagation advice from its catalogue entry: the first listed method, that
 * method's substrate, surroundings and rooting time from a fixed table, a warm target temperature,
 * and a readiness score with a sentence drawn from the current season and rest.
 */
#include "model/propagation.h"

#include <algorithm>
#include <string>

namespace fernholt::model {
namespace {

struct method_care {
  const char* method;
  const char* substrate;
  const char* environment;
  int days;  // the page's propagation windows
};

constexpr method_care methods[] = {
    {"cutting", "water or moist perlite", "bright, indirect light and high humidity", 42},
    {"leaf", "gritty, barely damp mix", "bright, indirect light; keep just moist", 84},
    {"division", "the plant's usual mix", "its usual spot, out of direct sun for a week", 28},
    {"offset", "the plant's usual mix", "its usual spot, out of direct sun for a week", 28},
    {"seed", "fine seed compost", "warm and covered until the seedlings show", 42},
    {"air_layering", "damp sphagnum moss", "on the parent plant, wrapped", 56},
};

}  // namespace

std::optional<propagation_readiness> propagation_for(const care_profile& care,
                                                     const plant_constants& plant, instant now) {
  const catalogue_entry& entry = care.entry;
  // No listed method means no advice at all, even when seasons are listed.
  if (entry.propagation_methods.empty()) return std::nullopt;
  propagation_readiness out;
  for (season s : entry.propagation_seasons) out.optimal_seasons.emplace_back(season_word(s));
  out.method = entry.propagation_methods.front();
  const auto found = std::find_if(std::begin(methods), std::end(methods),
                                  [&](const method_care& m) { return out.method == m.method; });
  // A method missing from the table keeps the result's default substrate, environment and days.
  if (found != std::end(methods)) {
    out.substrate = found->substrate;
    out.environment = found->environment;
    out.estimated_days = found->days;
  }
  // At least 20 °C, or 8 above the species' minimum when that is higher: a minimum of 15 gives 23.
  out.temperature_c = std::max(20.0, entry.temp_min_c + 8);
  const season now_season = season_at(now, plant.southern);
  const bool in_season =
      std::find(entry.propagation_seasons.begin(), entry.propagation_seasons.end(), now_season) !=
      entry.propagation_seasons.end();
  const bool resting = rests_at(plant.resting, now, plant.southern);
  // Resting outranks season: a resting plant scores 0.1 even within its propagation season.
  out.score = resting ? 0.1 : in_season ? 0.8 : 0.3;
  std::string seasons;
  // Season words join with " and ", so two seasons read "spring and summer"; with none the reason
  // falls back to "the growing season".
  for (const auto& s : out.optimal_seasons) seasons += (seasons.empty() ? "" : " and ") + s;
  const std::string when = seasons.empty() ? std::string("the growing season") : seasons;
  // The reason calls now a good time only when the plant is both in season and not resting.
  out.reason = in_season && !resting ? "Now is a good time: it roots best in " + when + "."
                                     : "It roots best in " + when + ", when it is growing.";
  return out;
}

}  // namespace fernholt::model
