/*
 * Suggests a near name in two stages. First a candidate must share enough letter n-grams with the
 * wanted name, measured as the cosine of gram counts and required to reach least_likeness. Then
 * the candidate with the highest edit likeness wins, which must also reach least_likeness. Names
 * are lowercased and padded with '-' at both ends, so the first and last letters form grams of
 * their own. Trigrams are tried first, and bigrams only when no candidate passes the trigram test.
 */
#include "rest/closest_name.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

namespace fernholt::rest {
namespace {

// Below this a suggestion is more likely noise than help.
constexpr double least_likeness = 0.33;

std::string padded_lower(std::string_view text) {
  std::string out = "-";
  for (char c : text) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out + "-";
}

// Text shorter than the gram size counts as one gram of itself. Example: "-ab-" with size 3 gives
// "-ab" and "ab-", once each.
std::map<std::string, int> grams(const std::string& text, std::size_t size) {
  std::map<std::string, int> counted;
  if (text.size() < size) {
    ++counted[text];
    return counted;
  }
  for (std::size_t i = 0; i + size <= text.size(); ++i) ++counted[text.substr(i, size)];
  return counted;
}

// Returns zero when no gram is shared, which also keeps the division away from empty norms.
double cosine(const std::map<std::string, int>& a, const std::map<std::string, int>& b) {
  double dot = 0;
  double norm_a = 0;
  double norm_b = 0;
  for (const auto& [gram, count] : a) {
    norm_a += count * count;
    const auto other = b.find(gram);
    if (other != b.end()) dot += count * other->second;
  }
  for (const auto& [gram, count] : b) norm_b += count * count;
  return dot == 0 ? 0 : dot / (std::sqrt(norm_a) * std::sqrt(norm_b));
}

// Levenshtein distance kept in one row. diagonal holds the previous row's value at j-1 before that
// cell is overwritten.
std::size_t edit_distance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// Example: "-nme-" against "-name-" has distance 1 and longest length 6, so likeness is 1 - 1/6 ≈
// 0.83.
double edit_likeness(const std::string& a, const std::string& b) {
  const std::size_t longest = std::max(a.size(), b.size());
  return longest == 0
             ? 1.0
             : 1.0 - static_cast<double>(edit_distance(a, b)) / static_cast<double>(longest);
}

}  // namespace

std::optional<std::string> closest_name(std::string_view wanted,
                                        const std::vector<std::string>& candidates) {
  const std::string target = padded_lower(wanted);
  for (const std::size_t size : {3U, 2U}) {
    const auto wanted_grams = grams(target, size);
    bool shared = false;
    const std::string* best = nullptr;
    double best_likeness = least_likeness;
    for (const auto& candidate : candidates) {
      const std::string other = padded_lower(candidate);
      if (cosine(wanted_grams, grams(other, size)) < least_likeness) continue;
      shared = true;
      const double likeness = edit_likeness(target, other);
      // The first accepted candidate only needs to reach least_likeness, while later ones must
      // beat the best strictly, so a tie keeps the earlier candidate.
      if (likeness >= best_likeness && (best == nullptr || likeness > best_likeness)) {
        best = &candidate;
        best_likeness = likeness;
      }
    }
    // Once any candidate passes the gram test at this size, the answer is final, even when none
    // was alike enough by edits; bigrams are then not tried.
    if (shared) return best == nullptr ? std::nullopt : std::optional<std::string>(*best);
  }
  return std::nullopt;
}

}  // namespace fernholt::rest
