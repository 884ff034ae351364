/*
 * Reads stored JSON documents into the model's bundle without failing: missing or ill-typed fields
 * become nullopt, empty text or fixed defaults. read_owner fills the moment, profile, places and
 * weather; read_specimen fills the plant, catalogue rows, care log, readings and growth.
 * bundle_from_stored applies both to one document. bundles_from_stored reads the owner part once
 * and copies it into one bundle for each entry of "specimens", paired with that entry's id.
 */
#include "model/bundle_json.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace fernholt::model {
namespace {

using json = nlohmann::json;

// Returns a static null on a missing key or a non-object, so lookups chain safely, as in
// field(field(a, "x"), "y"). Callers can also keep the reference, since the static outlives them.
const json& field(const json& object, const char* key) {
  static const json none;
  if (!object.is_object()) return none;
  const auto found = object.find(key);
  return found == object.end() ? none : *found;
}

// A section of the profile document: the current name, else the older capitalised one.
const json& section(const json& dna, const char* name, const char* older = nullptr) {
  // The current section wins whenever it is an object. Without an older name, a non-object current
  // section is returned as it is.
  const json& current = field(dna, name);
  if (current.is_object() || older == nullptr) return current;
  return field(dna, older);
}

// Numbers may arrive as JSON numbers or as their text.
std::optional<double> number(const json& value) {
  if (value.is_number()) {
    const double n = value.get<double>();
    return std::isfinite(n) ? std::optional<double>(n) : std::nullopt;
  }
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    char* end = nullptr;
    // strtod skips leading spaces and reads a leading number, so "12.5 cm" gives 12.5. Text with
    // no leading number gives none, and so do infinities and NaN.
    const double n = std::strtod(text.c_str(), &end);
    if (end != text.c_str() && std::isfinite(n)) return n;
  }
  return std::nullopt;
}

std::optional<double> positive(const json& value) {
  const auto n = number(value);
  // A stored 0 or a negative counts as unknown.
  return n && *n > 0 ? n : std::nullopt;
}

// Takes the first value in order that is a number; zero and negatives count here.
std::optional<double> first_number(std::initializer_list<const json*> values) {
  for (const json* v : values) {
    if (auto n = number(*v)) return n;
  }
  return std::nullopt;
}

std::string text(const json& value) { return value.is_string() ? value.get<std::string>() : ""; }

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Whole seconds, truncated: a moment just before midnight stays on its own day.
instant at(const json& value) {
  // floor moves 1.9 to 1 and −0.5 to −1. A missing value reads as 0.
  return static_cast<instant>(std::floor(number(value).value_or(0)));
}

// Skips unknown names, drops repeats and keeps the order of first appearance. A non-array gives an
// empty list.
std::vector<season> seasons(const json& list) {
  std::vector<season> out;
  if (!list.is_array()) return out;
  for (const auto& word : list) {
    if (const auto s = season_named(text(word));
        s && std::find(out.begin(), out.end(), *s) == out.end()) {
      out.push_back(*s);
    }
  }
  return out;
}

// The drainage of the fixed soil types, as the page keys them.
std::optional<double> soil_type_multiplier(const std::string& id) {
  if (id == "ff4a3bba-e6cb-4ce2-8b2e-64f09dd4008a") return 1.5;
  if (id == "a93d2023-42f1-4abd-a76b-1e5248140515") return 1.5;
  if (id == "7435f4b3-5a9b-4d26-98f7-8623ad67bde5") return 1.0;
  if (id == "74024267-b2c3-4270-894f-c951ccef0593") return 0.7;
  return std::nullopt;
}

care_action action_named(const std::string& word) {
  if (word == "water") return care_action::water;
  if (word == "fertilize") return care_action::fertilize;
  if (word == "repot") return care_action::repot;
  if (word == "photo") return care_action::photo;
  // Unknown words become other, just as habit_named below makes unknown words partly.
  return care_action::other;
}

dry_habit habit_named(const std::string& word) {
  if (word == "dries_out") return dry_habit::dries_out;
  if (word == "evenly_moist") return dry_habit::evenly_moist;
  return dry_habit::partly;
}

catalogue_entry catalogue_row(const json& row) {
  catalogue_entry e;
  const std::string level = text(field(row, "rank"));
  // Any rank other than "species" or "family", including a missing one, counts as genus.
  e.level = level == "species" ? rank::species : level == "family" ? rank::family : rank::genus;
  e.name = text(field(row, "name"));
  // Missing values default to a 7-day interval, 40–60 % humidity and a 10 °C minimum.
  e.watering_interval_days = positive(field(row, "watering_interval_days")).value_or(7);
  e.habit = habit_named(text(field(row, "dry_habit")));
  e.light_band = text(field(row, "light_band"));
  e.humidity_min_pct = number(field(row, "humidity_min_pct")).value_or(40);
  e.humidity_max_pct = number(field(row, "humidity_max_pct")).value_or(60);
  e.temp_min_c = number(field(row, "temp_min_c")).value_or(10);
  e.dormant_seasons = seasons(field(row, "dormant_seasons"));
  if (const json& methods = field(row, "propagation_methods"); methods.is_array()) {
    for (const auto& m : methods) {
      if (m.is_string()) e.propagation_methods.push_back(m.get<std::string>());
    }
  }
  e.propagation_seasons = seasons(field(row, "propagation_seasons"));
  // Only a JSON true counts; the string "true" does not.
  e.outdoor_baseline = field(row, "outdoor_baseline") == true;
  e.source = text(field(row, "source"));
  return e;
}

// Each value is taken from the current profile keys first, then the older "Baselines" and
// capitalised sections, then the room and pot-size rows.
plant plant_from(const json& specimen, const json& room, const json& pot_size) {
  const json& dna = field(specimen, "dna");
  const json& shadow = field(specimen, "shadow");
  const json& baseline = field(dna, "baseline");
  const json& older = field(dna, "Baselines");
  const json& physical = section(dna, "physical", "Physical");
  const json& intelligence = field(dna, "horticulture_intelligence");
  const json& taxonomy = field(dna, "taxonomy");
  plant p;
  p.scientific_name = text(field(specimen, "scientific_name"));
  p.genus = text(field(taxonomy, "genus"));
  p.family = text(field(taxonomy, "family"));
  p.watering_interval_days = positive(field(baseline, "watering_interval_days"));
  if (!p.watering_interval_days)
    p.watering_interval_days = positive(field(older, "watering_interval"));
  p.fertilizing_interval_days = positive(field(baseline, "fertilizing_interval_days"));
  if (!p.fertilizing_interval_days) {
    p.fertilizing_interval_days = positive(field(older, "fertilizing_interval"));
  }
  p.photo_interval_days = positive(field(baseline, "photo_interval_days"));
  if (!p.photo_interval_days) p.photo_interval_days = positive(field(older, "photo_interval"));
  p.temp_min_c =
      first_number({&field(baseline, "temp_min_c"), &field(older, "ideal_temperature_min")});
  p.temp_max_c =
      first_number({&field(baseline, "temp_max_c"), &field(older, "ideal_temperature_max")});
  p.soil_min_pct = number(field(baseline, "soil_moisture_min_pct"));
  p.soil_max_pct = number(field(baseline, "soil_moisture_max_pct"));
  p.light_requirement = text(field(intelligence, "light_requirement"));
  if (p.light_requirement.empty()) p.light_requirement = text(field(older, "light_requirement"));
  p.pot_volume_l = positive(field(physical, "estimated_volume_l"));
  if (!p.pot_volume_l) p.pot_volume_l = positive(field(pot_size, "volume_liters"));
  p.pot_diameter_cm = positive(field(physical, "surface_diameter_cm"));
  if (!p.pot_diameter_cm) {
    const auto low = positive(field(pot_size, "diameter_min_cm"));
    const auto high = positive(field(pot_size, "diameter_max_cm"));
    // Uses the midpoint only when both bounds are known, e.g. 12 and 16 give 14 cm.
    if (low && high) p.pot_diameter_cm = (*low + *high) / 2;
  }
  // Drainage is taken in this order: the explicit multiplier, then the fixed soil type, then the
  // estimated multiplier.
  p.soil_multiplier = positive(field(physical, "soil_multiplier"));
  if (!p.soil_multiplier)
    p.soil_multiplier = soil_type_multiplier(text(field(physical, "soil_type_id")));
  if (!p.soil_multiplier) p.soil_multiplier = positive(field(physical, "ai_soil_multiplier"));
  p.in_ground = field(physical, "is_in_ground") == true;
  // The profile's own placement wins. Only when it is neither "outdoor" nor "indoor" does the
  // room's type decide, so an "indoor" plant in an outdoor room stays indoor.
  const bool outdoor =
      text(field(dna, "placement_type")) == "outdoor" ||
      (text(field(dna, "placement_type")) != "indoor" && text(field(room, "type")) == "outdoor");
  p.place = outdoor ? placement::outdoor : placement::indoor;
  if (const json& listed = field(field(dna, "dormancy"), "dormant_seasons"); listed.is_array()) {
    // Set whenever the list is an array, even an empty one, so "listed as none" stays distinct
    // from "not listed".
    p.dormant_seasons = seasons(listed);
  }
  // Room light and facing are kept only for indoor plants.
  if (!outdoor) {
    p.room_light = text(field(room, "light_level"));
    p.facing = text(field(room, "facing"));
  }
  p.location_text = text(field(field(dna, "inception_env"), "location_context"));
  if (p.location_text.empty()) p.location_text = text(field(field(dna, "Inception"), "location"));
  const json& feed = field(intelligence, "fertilizer_recommendation");
  // The recommendation may be an object with type and NPK, or plain text.
  if (feed.is_object()) {
    p.fertilizer_type = text(field(feed, "type"));
    p.fertilizer_npk = text(field(feed, "npk_ratio"));
  } else {
    p.fertilizer_type = text(feed);
  }
  const json& size = field(dna, "morphometrics");
  p.height_cm = positive(field(size, "height_cm"));
  p.leaf_count = positive(field(size, "leaf_count"));
  p.created_at = at(field(specimen, "created_at"));
  p.disease_severity = lower(text(field(field(shadow, "disease_info"), "severity")));
  const std::string word = lower(text(field(shadow, "health_status")));
  // Keeps the health word only when it is "diseased" or "dead", compared case-insensitively.
  if (word == "diseased" || word == "dead") p.doctor_health_word = word;
  return p;
}

}  // namespace

// An amount_ml in details wins. Otherwise the first "ml" in the notes is used, walking back over
// digits, spaces and dots. "gave 250 ml" yields " 250 ", which strtod reads as 250. An "ml" with
// no number before it yields none.
std::optional<double> logged_amount_ml(const json& details, const json& notes) {
  if (const auto amount = positive(field(details, "amount_ml"))) return amount;
  const std::string note = lower(text(notes));
  const auto unit = note.find("ml");
  if (unit == std::string::npos) return std::nullopt;
  std::size_t start = unit;
  while (start > 0 && (std::isdigit(static_cast<unsigned char>(note[start - 1])) ||
                       note[start - 1] == ' ' || note[start - 1] == '.')) {
    --start;
  }
  return positive(json(note.substr(start, unit - start)));
}

namespace {

// What belongs to the owner: the moment, the profile, the places and the weather.
void read_owner(const json& stored, bundle& b) {
  b.now = at(field(stored, "now"));
  const json& profile = field(stored, "profile");
  b.profile.latitude = number(field(profile, "latitude"));
  b.profile.location_text = text(field(profile, "location"));
  b.profile.utc_offset_s =
      static_cast<int>(std::lround(number(field(profile, "utc_offset_s")).value_or(0)));
  b.profile.seasonal_care = field(profile, "seasonal_care") == true;
  // A missing list reads as null and iterates no rows.
  for (const auto& row : field(stored, "places")) {
    b.profile.places.push_back({text(field(row, "name")), text(field(row, "name_key")),
                                text(field(row, "type")) == "outdoor",
                                text(field(row, "light_level")), text(field(row, "facing"))});
  }
  // Each weather field is optional on its own; rows keep their stored order.
  for (const auto& row : field(stored, "weather")) {
    b.weather.push_back({at(field(row, "at")), number(field(row, "temperature")),
                         number(field(row, "humidity")), number(field(row, "precipitation")),
                         number(field(row, "et0"))});
  }
}

// What belongs to one specimen: its rows, readings, logs and snapshots.
void read_specimen(const json& stored, bundle& b) {
  b.specimen =
      plant_from(field(stored, "specimen"), field(stored, "room"), field(stored, "pot_size"));
  for (const auto& row : field(stored, "catalogue"))
    b.catalogue_matches.push_back(catalogue_row(row));
  for (const auto& row : field(stored, "care")) {
    const care_action action = action_named(text(field(row, "action")));
    b.care.push_back({at(field(row, "at")), action,
                      action == care_action::water
                          ? logged_amount_ml(field(row, "details"), field(row, "notes"))
                          : std::nullopt});
  }
  for (const auto& row : field(stored, "soil")) {
    // Soil rows without a readable percent are dropped, while air rows are kept even with both
    // values missing.
    if (const auto percent = number(field(row, "percent"))) {
      b.soil.push_back({at(field(row, "at")), *percent, field(row, "by_hand") == true});
    }
  }
  for (const auto& row : field(stored, "air")) {
    b.air.push_back({at(field(row, "at")), number(field(row, "temperature")),
                     number(field(row, "humidity")), field(row, "on_plant") == true});
  }
  for (const auto& row : field(stored, "growth")) {
    // The day is cast, truncating toward zero, and defaults to 0 when absent.
    b.growth.push_back({static_cast<std::int64_t>(number(field(row, "day")).value_or(0)),
                        positive(field(row, "height")), positive(field(row, "leaves"))});
  }
}

}  // namespace

bundle bundle_from_stored(const json& stored) {
  bundle b;
  read_owner(stored, b);
  read_specimen(stored, b);
  return b;
}

// Each specimen starts from a fresh copy of the owner part, so no specimen's rows reach another. A
// missing id becomes empty text.
std::vector<std::pair<std::string, bundle>> bundles_from_stored(const json& stored) {
  bundle owner;
  read_owner(stored, owner);
  std::vector<std::pair<std::string, bundle>> out;
  for (const auto& one : field(stored, "specimens")) {
    bundle b = owner;
    read_specimen(one, b);
    out.emplace_back(text(field(one, "id")), std::move(b));
  }
  return out;
}

}  // namespace fernholt::model
