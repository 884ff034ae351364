/*
 * Builds a plant's feeding advice. npk_in scans free text for a three-part N-P-K ratio.
 * advise_feeding picks the feed text, takes its ratio from the profile or from that text, and
 * judges liquid or solid from keywords. It then states the schedule's interval, whether feeding is
 * paused now, and which seasons to feed in given the resting seasons.
 */
#include "model/feeding_advice.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace fernholt::model {
namespace {

std::string lower(std::string text) {
  // The cast to unsigned char is needed because std::tolower on a negative char is undefined.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string joined(const std::vector<std::string>& words, const char* separator) {
  std::string out;
  // The separator goes only between words: {"spring", "summer"} with " and " gives "spring and
  // summer".
  for (const auto& w : words) out += (out.empty() ? "" : separator) + w;
  return out;
}

// The digits of one ratio part starting at `at`: one to three, not part of a longer number.
std::size_t digits_at(const std::string& text, std::size_t at) {
  std::size_t n = 0;
  while (at + n < text.size() && std::isdigit(static_cast<unsigned char>(text[at + n]))) ++n;
  // Runs of four or more digits count as no part, so "1000-10-10" is not read as a ratio.
  return n >= 1 && n <= 3 ? n : 0;
}

bool is_separator(char c) { return c == '-' || c == ':' || c == '/'; }

}  // namespace

std::optional<std::string> npk_in(const std::string& text) {
  for (std::size_t start = 0; start < text.size(); ++start) {
    // Starts inside a number are skipped, so no match can begin partway through "1234-5-6".
    if (start > 0 && std::isdigit(static_cast<unsigned char>(text[start - 1]))) continue;
    std::size_t at = start;
    std::string ratio;
    bool whole = true;
    // For "feed 10-10-10 weekly" the scan starting at the first '1' reads three parts and returns
    // "10-10-10". "10-10" fails for want of a third part. Mixed separators such as "3:1/2" are
    // kept as written.
    for (int part = 0; part < 3 && whole; ++part) {
      const std::size_t n = digits_at(text, at);
      if (n == 0) {
        whole = false;
        break;
      }
      ratio += text.substr(at, n);
      at += n;
      if (part < 2) {
        if (at >= text.size() || !is_separator(text[at])) {
          whole = false;
          break;
        }
        ratio += text[at];
        ++at;
      }
    }
    if (whole) return ratio;
  }
  return std::nullopt;
}

fertilizer_recommendation advise_feeding(const plant& p, dry_habit habit, const feeding_plan& plan,
                                         const std::vector<season>& resting, bool southern,
                                         instant now) {
  fertilizer_recommendation out;
  // A type named in the profile wins; otherwise the choice depends on the habit.
  out.type = !p.fertilizer_type.empty()      ? p.fertilizer_type
             : habit == dry_habit::dries_out ? "Cactus and succulent feed, at half strength"
                                             : "Balanced liquid feed";
  // The ratio is parsed from the profile's own text, not from the default names. An empty profile
  // type yields no ratio.
  out.npk = p.fertilizer_npk.empty() ? npk_in(p.fertilizer_type) : p.fertilizer_npk;
  const std::string type = lower(out.type);
  // "liquid" sets the flag to true. Otherwise any solid keyword sets it to false. If neither is
  // found, the flag keeps the value the recommendation was built with.
  if (type.find("liquid") != std::string::npos) {
    out.is_liquid = true;
  } else {
    for (const char* solid : {"slow", "granul", "stick", "spike", "pellet", "tablet"}) {
      if (type.find(solid) != std::string::npos) out.is_liquid = false;
    }
  }
  // The interval is rounded to whole days: 13.6 becomes "Every 14 days".
  out.frequency = "Every " + std::to_string(std::lround(plan.interval_days)) + " days";
  // A pause counts only while its end is strictly after now.
  out.is_paused = plan.paused_until && *plan.paused_until > now;

  std::vector<std::string> rest_words;
  for (season s : resting) rest_words.emplace_back(season_word(s));
  // Feeding seasons are those not resting, in spring-to-winter order.
  for (season s : {season::spring, season::summer, season::autumn, season::winter}) {
    if (std::find(resting.begin(), resting.end(), s) == resting.end()) {
      out.recommended_seasons.emplace_back(season_word(s));
    }
  }
  // With no resting season the list is left empty.
  if (out.recommended_seasons.size() == 4) out.recommended_seasons.clear();

  // A pause that falls within a rest is explained by the rest. Any other pause is explained as
  // repotting. Without a pause, resting seasons still get a general note, and with none there is
  // no note.
  if (out.is_paused && rests_at(resting, now, southern)) {
    out.seasonal_adjustment = "Paused while it rests in " + joined(rest_words, " and ") +
                              "; feeding resumes when it grows again.";
  } else if (out.is_paused) {
    out.seasonal_adjustment = "Paused for six weeks after repotting, while new roots settle.";
  } else if (!rest_words.empty()) {
    out.seasonal_adjustment = "No feeding while it rests in " + joined(rest_words, " and ") + ".";
  }
  return out;
}

}  // namespace fernholt::model
