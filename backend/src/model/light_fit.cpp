/*
 * Reads a plant's light need from free text, rates each of the owner's places on a 0–100 light
 * budget and a 1–3 tier, and compares the two. fit_light finds the plant's place with zone_named,
 * its need with light_rank and that place's tier with light_tier. On a mismatch it scans the other
 * places of the same indoor or outdoor kind by light_budget for a better one. Tiers come from
 * budgets by the same 80 and 55 cut-offs that need_threshold uses, so a place's tier and the need
 * it meets agree.
 */
#include "model/light_fit.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace fernholt::model {
namespace {

// The page's keyword groups, in the order that settles a tie at the same position.
struct keyword_group {
  int rank;
  std::vector<std::string_view> words;
};

// Built once on first call. Three groups share rank 3, so which of them matched never changes the
// result; the order of groups and words only matters when two words start at the same position.
const std::array<keyword_group, 5>& keyword_groups() {
  static const std::array<keyword_group, 5> groups = {{
      {3,
       {"full sun", "full-sun", "direct sun", "soare", "plein soleil", "volle sonne", "pleno sol",
        "直射", "全日照"}},
      {3,
       {"bright indirect", "bright, indirect", "indirect", "indirectă", "indirecta", "indirecte",
        "indirekt", "間接", "散射"}},
      {3, {"high", "ridicat", "hoch", "alta", "élevé", "अधिक", "高"}},
      {1, {"low", "shade", "scăzut", "scazut", "ombre", "niedrig", "弱光", "低"}},
      {2, {"medium", "moderate", "medie", "mittel", "media", "moyenne", "中"}},
  }};
  return groups;
}

std::string folded(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Underscores become spaces so a stored "full_sun" matches "full sun"; bytes are lowered one
    // at a time, so every keyword must already be written in lower case.
    c = c == '_' ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

std::string trimmed_lower(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\n\r");
  // Empty or all-whitespace text yields "", which zone_named treats as no location at all.
  if (first == std::string_view::npos) return "";
  const auto last = text.find_last_not_of(" \t\n\r");
  std::string out(text.substr(first, last - first + 1));
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The window facing as it reads in the north: a southern window faces the sun as a northern
// one does up here.
std::string mirrored(const std::string& facing) {
  std::string out = facing;
  // Swaps only N and S, so "SE" becomes "NE" and "E" stays "E".
  for (char& c : out) c = c == 'N' ? 'S' : c == 'S' ? 'N' : c;
  return out;
}

int facing_budget(const std::string& facing) {
  static const std::pair<std::string_view, int> budgets[] = {
      {"S", 95}, {"SE", 85}, {"SW", 85}, {"E", 70}, {"W", 70}, {"NE", 50}, {"NW", 50}, {"N", 30}};
  for (const auto& [name, budget] : budgets) {
    if (facing == name) return budget;
  }
  // An empty or unlisted facing, compared case-sensitively, gets the middling 55.
  return 55;
}

// Rank 1 needs nothing, so any place meets a low need; the cut-offs are light_tier's 80 and 55.
int need_threshold(int rank) { return rank >= 3 ? 80 : rank == 2 ? 55 : 0; }

const char* tier_word(int rank) { return rank >= 3 ? "bright" : rank == 2 ? "medium" : "low"; }

}  // namespace

std::optional<int> light_rank(std::string_view requirement) {
  const std::string haystack = folded(requirement);
  std::optional<int> rank;
  std::size_t earliest = std::string::npos;
  for (const auto& group : keyword_groups()) {
    for (const auto word : group.words) {
      const std::size_t at = haystack.find(word);
      // The strict < keeps the first match found at a given position. Example: "medium to high"
      // finds "medium" at 0 and "high" at 10, so the rank is 2.
      if (at != std::string::npos && (!rank || at < earliest)) {
        rank = group.rank;
        earliest = at;
      }
    }
  }
  return rank;
}

int light_budget(const zone& p, bool southern) {
  // A set level overrides the facing; "mixed" or any other level falls through to the facing.
  if (p.light_level == "low") return 30;
  if (p.light_level == "medium") return 60;
  if (p.light_level == "high") return 90;
  return facing_budget(southern ? mirrored(p.facing) : p.facing);
}

std::optional<int> light_tier(const zone& p, bool southern) {
  if (p.light_level == "low") return 1;
  if (p.light_level == "medium") return 2;
  if (p.light_level == "high") return 3;
  if (p.facing.empty()) return std::nullopt;
  const int budget = light_budget(p, southern);
  // Example: an E window scores 70, tier 2; in the south an N window reads as S, scores 95 and is
  // tier 3.
  return budget >= 80 ? 3 : budget >= 55 ? 2 : 1;
}

const zone* zone_named(const std::vector<zone>& places, std::string_view location) {
  const std::string wanted = trimmed_lower(location);
  if (wanted.empty()) return nullptr;
  for (const auto& p : places) {
    // The location is trimmed and lowered, but the key is compared exactly as stored.
    if (trimmed_lower(p.name) == wanted || p.key == wanted) return &p;
  }
  return nullptr;
}

light_fit fit_light(std::string_view requirement, std::string_view location,
                    const std::vector<zone>& places, bool southern) {
  light_fit out;
  const auto rank = light_rank(requirement);
  const zone* here = zone_named(places, location);
  // Without a known need or a matching place the result has neither an assessment nor a hint.
  if (!rank || here == nullptr) return out;
  const auto tier = light_tier(*here, southern);
  if (!tier) return out;

  const std::string need = tier_word(*rank);
  if (*tier == *rank) {
    out.assessment = {"adequate", true, here->name + " gives it the " + need + " light it needs."};
    return out;
  }
  const bool too_dim = *tier < *rank;
  out.assessment =
      too_dim ? lighting_assessment{"insufficient", false,
                                    here->name + " is dimmer than the " + need + " light it needs."}
              : lighting_assessment{
                    "excessive", false,
                    here->name + " is brighter than the " + need + " light it prefers."};

  const int here_budget = light_budget(*here, southern);
  if (too_dim && here_budget >= need_threshold(*rank)) return out;
  const zone* best = nullptr;
  int best_budget = 0;
  for (const auto& p : places) {
    // The plant's own place, and places of the other kind (indoor versus outdoor), are never
    // suggested.
    if (&p == here || p.outdoor != here->outdoor) continue;
    const int budget = light_budget(p, southern);
    if (too_dim) {
      // Too dim: the brightest place that meets the need's threshold; on equal budgets the earlier
      // place stays.
      if (budget >= need_threshold(*rank) && (best == nullptr || budget > best_budget)) {
        best = &p;
        best_budget = budget;
      }
    } else if (light_tier(p, southern) == rank && (best == nullptr || budget < best_budget)) {
      best = &p;
      best_budget = budget;
    }
  }
  if (best != nullptr) {
    // Both budgets go into the hint so the current and suggested light can be compared.
    out.hint = placement_hint{best->name, best->facing, here->name, here_budget, best_budget, need};
  }
  return out;
}

}  // namespace fernholt::model
