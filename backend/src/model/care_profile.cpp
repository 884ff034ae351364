/*
 * Picks the care catalogue row for a plant by its normalised name, trying species, then genus,
 * then family, and falling back to a built-in default row. Names are compared after folding:
 * whitespace is collapsed to single spaces and letters are lower-cased, so spacing and case never
 * block a match. It also maps the resolved basis and the drying habit to the words and trigger
 * fractions the rest of the model uses.
 */
#include "model/care_profile.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <sstream>

namespace fernholt::model {
namespace {

// Splitting on whitespace and rejoining with single spaces also trims both ends. tolower works
// byte by byte.
std::string folded(std::string_view text) {
  std::string out;
  std::istringstream words{std::string(text)};
  for (std::string word; words >> word;) {
    if (!out.empty()) out += ' ';
    out += word;
  }
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// "Monstera deliciosa 'Thai Constellation'" → "monstera deliciosa"; hybrid marks are dropped.
std::string binomial(std::string_view scientific_name) {
  std::istringstream words{folded(scientific_name)};
  std::string first;
  std::string second;
  words >> first;
  // Skips standalone hybrid marks in second place, so "Philodendron x hybrid" keys as
  // "philodendron hybrid".
  while (words >> second && (second == "x" || second == "×")) {
  }
  // A cultivar quote, "sp.", "spp." or a missing second word leaves only the genus word. Such a
  // key has no space, so resolve_care skips the species lookup.
  if (second.empty() || second.front() == '\'' || second == "sp." || second == "spp.") {
    return first;
  }
  return first + " " + second;
}

std::string first_word(std::string_view text) {
  std::istringstream words{folded(text)};
  std::string first;
  words >> first;
  return first;
}

std::optional<catalogue_entry> find(const std::vector<catalogue_entry>& rows, rank level,
                                    const std::string& name) {
  // An empty name never matches, so a missing genus or family cannot pick a row whose name is
  // empty.
  if (name.empty()) return std::nullopt;
  for (const auto& row : rows) {
    // The caller's key is already folded; the row name is folded here. Among duplicates, the first
    // row in order wins.
    if (row.level == level && folded(row.name) == name) return row;
  }
  return std::nullopt;
}

// The default row has an empty name, which find never looks up, so it is reached only as the last
// fallback.
catalogue_entry stated_default() {
  catalogue_entry entry;
  entry.level = rank::genus;
  entry.name = "";
  entry.watering_interval_days = 7;
  entry.habit = dry_habit::partly;
  entry.light_band = "medium";
  entry.humidity_min_pct = 40;
  entry.humidity_max_pct = 60;
  entry.temp_min_c = 10;
  entry.propagation_methods = {"cutting"};
  entry.propagation_seasons = {season::spring, season::summer};
  entry.source = "default: a typical foliage houseplant";
  return entry;
}

}  // namespace

std::string_view care_basis_word(care_basis basis) {
  switch (basis) {
    case care_basis::species:
      return "species";
    case care_basis::genus:
      return "genus";
    case care_basis::family:
      return "family";
    case care_basis::stated_default:
      return "default";
  }
  return "default";
}

care_profile resolve_care(std::string_view scientific_name, std::string_view genus,
                          std::string_view family, const std::vector<catalogue_entry>& matches) {
  const std::string species_key = binomial(scientific_name);
  // The species rank is tried only for a two-word key.
  if (species_key.find(' ') != std::string::npos) {
    if (auto row = find(matches, rank::species, species_key)) return {care_basis::species, *row};
  }
  // The given genus is used when it is non-empty after folding; otherwise the first word of the
  // scientific name.
  const std::string genus_key = folded(genus).empty() ? first_word(scientific_name) : folded(genus);
  if (auto row = find(matches, rank::genus, genus_key)) return {care_basis::genus, *row};
  if (auto row = find(matches, rank::family, folded(family))) return {care_basis::family, *row};
  return {care_basis::stated_default, stated_default()};
}

double trigger_for(dry_habit habit) {
  switch (habit) {
    case dry_habit::dries_out:
      return 0.2;
    case dry_habit::partly:
      return 0.4;
    case dry_habit::evenly_moist:
      return 0.6;
  }
  return 0.4;
}

}  // namespace fernholt::model
