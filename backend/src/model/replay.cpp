#include "model/replay.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "model/civil_time.h"
#include "model/finger_check.h"

namespace fernholt::model {
namespace {

constexpr instant hour = 3600;
constexpr double critical_w = 0.2;
constexpr double soggy_w = 0.95;
constexpr instant soggy_after_s = 72 * hour;
constexpr double rise_pp = 8;           // a probe rise that marks a watering
constexpr double probe_noise_w = 0.03;  // a calibrated probe, in W
// The share of waterings we assume go unlogged (about one in five; the estimates move little
// between one in ten and one in three). A watering nobody logged is that likely once the pot
// feels dry, and hardly before: people water when the soil feels dry.
constexpr double unlogged_share = 0.2;
constexpr double max_check_fit_sd = 0.5;  // a dry-down the checks barely constrain teaches nothing
constexpr double watered_sd = 0.05;
constexpr instant log_match_s = 12 * hour;
constexpr instant settle_s = 8 * hour;  // drainage after a watering, before a dry-down counts
constexpr int min_probe_points = 6;
constexpr double min_probe_span_h = 12;
constexpr int min_hand_checks = 3;
constexpr double min_hand_span_h = 24;
constexpr std::size_t max_fit_points = 48;
constexpr instant probe_fresh_s = 48 * 3600;

const std::vector<std::string> moisture_words = {"Critically Dry", "Thirsty", "Normal", "Moist"};

int band_of(double w) {
  if (w < critical_w) return 0;
  if (w < 0.4) return 1;
  if (w <= 0.7) return 2;
  return 3;
}

double band_floor(int band) {
  static const double floors[] = {0, critical_w, 0.4, 0.7};
  return floors[band];
}

enum class event_kind { rain, hand_check, probe, watering, detected_watering };

// What happened to the pot since the dry-down began, kept so that the dry-down can be replayed at
// any correction factor: drying (days at the rate for c = 1) and finger checks. Rain is left out:
// how much of a shower reaches the roots (rim, canopy, a wall's rain shadow) is the least certain
// figure in the balance, so a word made wet by rain reads as a refill, as a forgotten watering
// does, and what the checks teach about drying does not hang on it.
struct cycle_step {
  enum class kind { drying, check } what;
  double value;  // days or the check's percent
  double base_rate = 0;
};

struct event {
  instant at;
  event_kind kind;
  double value;                     // W for readings, mm for rain
  std::optional<double> amount_ml;  // waterings
};

double median_of(std::vector<double>& values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double median_between(const std::vector<soil_reading>& probe, instant from, instant to,
                      std::vector<double>& scratch) {
  auto it = std::lower_bound(probe.begin(), probe.end(), from,
                             [](const soil_reading& r, instant at) { return r.at < at; });
  scratch.clear();
  for (; it != probe.end() && it->at < to; ++it) scratch.push_back(it->percent);
  return scratch.empty() ? std::nan("") : median_of(scratch);
}

// The probe's own noise: the spread of its reading-to-reading steps (most steps are drying, a
// fraction of a point).
double probe_noise(const std::vector<soil_reading>& probe) {
  std::vector<double> steps;
  for (std::size_t i = 1; i < probe.size(); ++i) {
    steps.push_back(std::abs(probe[i].percent - probe[i - 1].percent));
  }
  return steps.empty() ? 0 : 1.4826 * median_of(steps) / std::sqrt(2.0);
}

// Probe readings in percent, and the waterings they show that nobody logged: the level of the
// two hours after a reading stands at least max(8 points, 4 noise) above the two hours before,
// and still holds half that rise three hours on. Levels are medians, so a single spike or a
// noisy pair is not a watering. Rises within 12 h of a logged watering are that watering; rain
// explains one outdoors.
std::vector<instant> unlogged_waterings(const std::vector<soil_reading>& probe,
                                        const std::vector<instant>& logged, const climate& env) {
  std::vector<instant> found;
  const double needed = std::max(rise_pp, 4 * probe_noise(probe));
  std::vector<double> scratch;
  for (std::size_t i = 0; i < probe.size(); ++i) {
    const soil_reading& r = probe[i];
    if (!found.empty() && r.at - found.back() < 6 * hour) continue;
    // A watering is a step: only a reading well above one of the few before it can start one.
    bool step = false;
    for (std::size_t k = i; k > 0 && k + 4 > i; --k)
      step = step || r.percent - probe[k - 1].percent >= needed / 2;
    if (!step) continue;
    const double before = median_between(probe, r.at - 2 * hour, r.at, scratch);
    const double after = median_between(probe, r.at, r.at + 2 * hour, scratch);
    if (!(after - before >= needed)) continue;
    const double later = median_between(probe, r.at + 3 * hour, r.at + 6 * hour, scratch);
    if (!(later >= before + (after - before) / 2)) continue;
    const bool explained =
        std::any_of(logged.begin(), logged.end(),
                    [&](instant w) { return std::abs(w - r.at) <= log_match_s; }) ||
        env.on(r.at).rain_mm >= 2;
    if (explained) continue;
    found.push_back(r.at);
  }
  return found;
}

// Where a probe reads full and empty: full is the median of its readings 6–12 hours after the
// waterings (drained, not yet dry); empty is half the species' stated minimum, else 0.
struct probe_scale {
  double empty = 0;
  double full = 100;
};

probe_scale scale_of(const std::vector<soil_reading>& probe, const std::vector<instant>& waterings,
                     std::optional<double> species_min_pct) {
  probe_scale s;
  s.empty = species_min_pct ? *species_min_pct * 0.5 : 0;
  std::vector<double> plateau;
  for (instant w : waterings) {
    for (const auto& r : probe) {
      if (r.at >= w + 6 * hour && r.at <= w + 12 * hour) plateau.push_back(r.percent);
    }
  }
  if (plateau.empty()) {
    std::vector<double> all;
    for (const auto& r : probe) all.push_back(r.percent);
    std::sort(all.begin(), all.end());
    plateau.push_back(all[static_cast<std::size_t>(0.95 * static_cast<double>(all.size() - 1))]);
  }
  s.full = median_of(plateau);
  return s;
}

std::vector<point> thinned(std::vector<point> points) {
  if (points.size() <= max_fit_points) return points;
  std::vector<point> kept;
  const double step = static_cast<double>(points.size()) / max_fit_points;
  for (std::size_t i = 0; i < max_fit_points; ++i) {
    kept.push_back(points[static_cast<std::size_t>(static_cast<double>(i) * step)]);
  }
  return kept;
}

// The state carried through the replay.
class replayer {
 public:
  replayer(const bundle& b, const climate& env, instant start)
      : b_(b), env_(env), t_(start), trigger_(env.plant().trigger), last_look_(start) {
    out_.w = 0.8;
    start_w_ = out_.w;
    anchor(0.3);
    out_.moisture_status = moisture_words[static_cast<std::size_t>(band_of(out_.w))];
  }

  replay_result run() {
    const std::vector<event> events = timeline();
    for (const auto& e : events) {
      advance(e.at);
      apply(e);
    }
    advance(b_.now);
    close_cycle(b_.now, true, false);
    // A probe that has taught the model and still reports is the best source there is.
    if (probe_learned_ && !probe_.empty() && b_.now - probe_.back().at <= probe_fresh_s) {
      out_.depletion_source = "sensor";
    }
    out_.cycle_start = cycle_start_;
    out_.trigger_crossed_at = trigger_crossed_;
    out_.critically_dry_since = dry_since_;
    for (auto& [day, record] : days_) out_.days.push_back(record);
    return out_;
  }

 private:
  std::vector<event> timeline() {
    std::vector<event> events;
    std::vector<instant> logged;
    for (const auto& c : b_.care) {
      if (c.action != care_action::water || c.at < t_ || c.at > b_.now) continue;
      events.push_back({c.at, event_kind::watering, 0, c.amount_ml});
      logged.push_back(c.at);
    }
    for (const auto& r : b_.soil) {
      if (r.at < t_ || r.at > b_.now) continue;
      if (r.by_hand) {
        events.push_back({r.at, event_kind::hand_check, std::clamp(r.percent / 100, 0.0, 1.0), {}});
      } else {
        probe_.push_back(r);
      }
    }
    std::stable_sort(probe_.begin(), probe_.end(),
                     [](const soil_reading& a, const soil_reading& b) { return a.at < b.at; });
    std::vector<instant> waterings = logged;
    for (instant at : unlogged_waterings(probe_, logged, env_)) {
      events.push_back({at, event_kind::detected_watering, 0, {}});
      waterings.push_back(at);
    }
    if (!probe_.empty()) {
      scale_ = scale_of(probe_, waterings, b_.specimen.soil_min_pct);
      if (scale_.full - scale_.empty >= 10) {
        for (const auto& r : probe_) {
          events.push_back(
              {r.at,
               event_kind::probe,
               std::clamp((r.percent - scale_.empty) / (scale_.full - scale_.empty), 0.0, 1.0),
               {}});
        }
      }
    }
    // Each day's rain falls at local noon.
    const int offset = env_.plant().utc_offset_s;
    for (std::int64_t day = day_of(t_, offset); day <= day_of(b_.now, offset); ++day) {
      const instant noon = day * 86400 + 43200 - offset;
      const double rain = env_.on(noon).rain_mm;
      if (rain > 0 && noon >= t_ && noon <= b_.now)
        events.push_back({noon, event_kind::rain, rain, {}});
    }
    std::stable_sort(events.begin(), events.end(), [](const event& a, const event& b) {
      return a.at != b.at ? a.at < b.at : static_cast<int>(a.kind) < static_cast<int>(b.kind);
    });
    return events;
  }

  // Dries the pot from t_ to `until`, a local day at a time.
  void advance(instant until) {
    const int offset = env_.plant().utc_offset_s;
    while (t_ < until) {
      const instant day_end = (day_of(t_, offset) + 1) * 86400 - offset;
      const instant piece_end = std::min(until, day_end);
      const double days = static_cast<double>(piece_end - t_) / seconds_per_day;
      const double base_rate = env_.rate(t_, 1);
      const double rate = base_rate * factor(out_.learned);
      add_drying(days, base_rate);
      const double before = out_.w;
      out_.w = dry(out_.w, rate, trigger_, days);
      // An error in the factor repeats every day: it grows with the whole loss since the pot's
      // level was last known, not with the square root of the days.
      drop_since_anchor_ += rate * days;
      out_.w_sd = std::min(
          0.5, std::hypot(anchored_sd_, drop_since_anchor_ * std::sqrt(out_.learned.variance)));
      if (before > trigger_ && out_.w <= trigger_ && !trigger_crossed_) {
        trigger_crossed_ =
            t_ + static_cast<instant>(days_until(before, trigger_, rate, trigger_).value_or(0) *
                                      seconds_per_day);
      }
      if (before >= critical_w && out_.w < critical_w && !dry_since_) {
        dry_since_ =
            t_ + static_cast<instant>(days_until(before, critical_w, rate, trigger_).value_or(0) *
                                      seconds_per_day);
      }
      t_ = piece_end;
      note_day(piece_end - 1);
    }
  }

  void note_day(instant at) {
    const std::int64_t day = day_of(at, env_.plant().utc_offset_s);
    auto& record = days_.try_emplace(day, day_record{day}).first->second;
    record.lowest_w = std::min(record.lowest_w, out_.w);
    record.temperature_c = env_.on(at).air.temperature_c;
    if (dry_since_) {
      record.critically_dry = true;
      record.critically_dry_days = static_cast<double>(at - *dry_since_) / seconds_per_day;
    }
    const bool soggy = out_.w > soggy_w && cycle_start_ && at - *cycle_start_ > soggy_after_s;
    out_.moisture_status = moisture_word(out_.w, out_.moisture_status, soggy);
  }

  void measure(double observed, double noise) {
    const double prior = out_.w_sd * out_.w_sd;
    const double gain = prior / (prior + noise * noise);
    out_.w = std::clamp(out_.w + gain * (observed - out_.w), 0.0, 1.0);
    anchor(std::sqrt((1 - gain) * prior));
    mark_thresholds(t_);
    note_day(t_);
  }

  // After a jump (a watering, rain, a reading): a pot above a threshold has it ahead again; one
  // below it is past it from now, unless it already was.
  void mark_thresholds(instant at) {
    if (out_.w > trigger_) {
      trigger_crossed_.reset();
    } else if (!trigger_crossed_) {
      trigger_crossed_ = at;
    }
    if (out_.w >= critical_w) {
      dry_since_.reset();
    } else if (!dry_since_) {
      dry_since_ = at;
    }
  }

  void apply(const event& e) {
    switch (e.kind) {
      case event_kind::rain:
        out_.w = rained(out_.w, e.value, env_.plant().container);
        mark_thresholds(e.at);
        break;
      case event_kind::hand_check:
        refilled_unseen(e.at, e.value);
        measure(e.value, finger_noise_w);
        hand_.push_back({static_cast<double>(e.at) / seconds_per_day, e.value});
        steps_.push_back({cycle_step::kind::check, e.value * 100});
        last_look_ = e.at;
        break;
      case event_kind::probe:
        measure(e.value, probe_noise_w);
        probe_w_.push_back({e.at, e.value});
        break;
      case event_kind::watering:
      case event_kind::detected_watering:
        // The user's rhythm is only known between two waterings they logged.
        close_cycle(e.at, false, e.kind == event_kind::watering);
        if (e.kind == event_kind::watering) {
          out_.w = watered(out_.w, e.amount_ml, env_.plant().container);
          anchor(e.amount_ml ? 0.15 : watered_sd);
        } else {
          out_.w = 1;
          anchor(watered_sd);
        }
        logged_start_ = e.kind == event_kind::watering;
        cycle_start_ = e.at;
        last_look_ = e.at;
        // The checks' story starts where this watering leaves a pot that was at its trigger, as
        // people water when it is dry; so it does not hang on what the balance (and its rain)
        // made of the days before.
        start_w_ = e.kind == event_kind::watering
                       ? watered(trigger_, e.amount_ml, env_.plant().container)
                       : 1;
        trigger_crossed_.reset();
        dry_since_.reset();
        mark_thresholds(e.at);
        hand_.clear();
        steps_.clear();
        note_day(e.at);
        break;
    }
  }

  // The pot's level has just been set or measured, to within `sd`.
  void anchor(double sd) {
    out_.w_sd = sd;
    anchored_sd_ = sd;
    drop_since_anchor_ = 0;
  }

  // A check far wetter than the balance allows may be a watering nobody logged: somewhere since
  // the last look, placed halfway. Whether it was is weighed over the dry-down's checks so far and
  // over the factor as it is known (a plant that dries slowly also explains a wet word): the
  // refill's prior is that this watering went unlogged and that the pot had felt dry by then,
  // as people water when the soil feels dry. When the refill is the likelier story the dry-down
  // restarts there, and the check itself then corrects the refilled pot.
  void refilled_unseen(instant at, double checked) {
    // A refill only makes the pot wetter: a word no wetter than the balance is its own story.
    if (!cycle_start_ || checked <= out_.w) return;
    steps_.push_back({cycle_step::kind::check, checked * 100});
    const std::vector<double> gaps = look_gaps();
    const double centre = out_.learned.log_factor;
    const double spread = std::sqrt(out_.learned.variance);
    constexpr int points = 40;
    double unrefilled = 0;
    double refilled = 0;
    for (int i = 0; i <= points; ++i) {
      const double z = -3 + 6.0 * i / points;
      const double log_factor = std::clamp(centre + z * spread, -max_log_factor, max_log_factor);
      const double weight = std::exp(-z * z / 2);
      const double c = std::exp(log_factor);
      const checks_fit none = checks_likelihood(c, 0, gaps);
      const double prior =
          unlogged_share * 0.5 *
          std::erfc((none.w_before_last - trigger_) / (finger_noise_w * std::sqrt(2.0)));
      unrefilled += weight * (1 - prior) * none.likelihood;
      refilled += weight * prior * checks_likelihood(c, gaps.size(), gaps).likelihood;
    }
    steps_.pop_back();
    if (!(refilled > unrefilled)) return;
    const instant watered_at = last_look_ + (at - last_look_) / 2;
    const double base_rate = env_.rate(at, 1);
    const double rate = base_rate * factor(out_.learned);
    const double days = static_cast<double>(at - watered_at) / seconds_per_day;
    apply({watered_at, event_kind::detected_watering, 0, {}});
    out_.w = dry(1, rate, trigger_, days);
    // The moment is known only within the window: uniform over it, the pot's level with it.
    anchor(std::hypot(watered_sd, rate * days / std::sqrt(3.0)));
    add_drying(days, base_rate);
    mark_thresholds(at);
  }

  // Drying depends only on the loss added up over it (linear to the trigger, then exponential
  // in that same sum), so the stretches between two looks fold into one at their mean rate.
  void add_drying(double days, double base_rate) {
    if (days <= 0) return;
    if (!steps_.empty() && steps_.back().what == cycle_step::kind::drying) {
      cycle_step& last = steps_.back();
      const double total = last.value + days;
      last.base_rate = (last.base_rate * last.value + base_rate * days) / total;
      last.value = total;
      return;
    }
    steps_.push_back({cycle_step::kind::drying, days, base_rate});
  }

  // Drying days between consecutive looks at the pot (the dry-down's start, then each check).
  [[nodiscard]] std::vector<double> look_gaps() const {
    std::vector<double> gaps;
    double since_look = 0;
    for (const auto& step : steps_) {
      if (step.what == cycle_step::kind::drying) since_look += step.value;
      if (step.what == cycle_step::kind::check) {
        gaps.push_back(since_look);
        since_look = 0;
      }
    }
    return gaps;
  }

  struct checks_fit {
    double likelihood = 1;
    double w_before_last = 1;  // the pot just before the last check
  };

  // How likely the dry-down's checks are at factor c, when the pot was refilled halfway before
  // check number `refill_before` (counted from 1; 0 for no refill).
  [[nodiscard]] checks_fit checks_likelihood(double c, std::size_t refill_before,
                                             const std::vector<double>& gaps) const {
    checks_fit fit;
    double w = start_w_;
    double total = 0;
    std::size_t check = 0;
    double into_gap = 0;
    for (const auto& step : steps_) {
      switch (step.what) {
        case cycle_step::kind::drying: {
          double days = step.value;
          if (check + 1 == refill_before) {
            const double refill_at = gaps[check] / 2;
            if (into_gap <= refill_at && into_gap + days > refill_at) {
              w = 1;
              days = into_gap + days - refill_at;
            }
          }
          into_gap += step.value;
          w = dry(w, step.base_rate * c, trigger_, days);
          break;
        }
        case cycle_step::kind::check:
          fit.w_before_last = w;
          total += std::log(check_probability(step.value, w, watered_sd));
          ++check;
          into_gap = 0;
          break;
      }
    }
    fit.likelihood = std::exp(total);
    return fit;
  }

  // A dry-down has ended (or, at the end, is the one under way): what did it show?
  void close_cycle(instant end, bool open, bool logged_end) {
    if (!cycle_start_) return;
    const instant start = *cycle_start_;
    drift(out_.learned, static_cast<double>(end - last_learned_) / seconds_per_day);
    last_learned_ = end;

    std::vector<point> probe_points;
    for (const auto& [at, w] : probe_w_) {
      if (at >= start + settle_s && at < end && w > trigger_) {
        probe_points.push_back({static_cast<double>(at - start) / seconds_per_day, w});
      }
    }
    probe_w_.erase(std::remove_if(probe_w_.begin(), probe_w_.end(),
                                  [&](const auto& r) { return r.first < end; }),
                   probe_w_.end());
    if (probe_points.size() >= min_probe_points) {
      const auto fit = robust_slope(thinned(probe_points));
      if (fit && fit->span_hours >= min_probe_span_h && learn_from_probe(*fit, start, end)) {
        probe_learned_ = true;
        return;
      }
    }
    const bool refilled_unseen = !hand_.empty() && learn_from_checks(start, end, open);
    if (!open && logged_start_ && logged_end && !refilled_unseen) {
      const double interval = static_cast<double>(end - start) / seconds_per_day;
      const double base = env_.mean_base_rate(start, end);
      if (interval >= 1 && base > 0) {
        observe(out_.learned, std::log((1 - trigger_) / interval / base), evidence::watering_rhythm,
                0, 1, interval * 24);
      }
    }
  }

  bool learn_from_probe(const slope_fit& fit, instant start, instant end) {
    const double observed_rate = -fit.per_day;
    if (observed_rate <= 0) return false;
    const double relative = fit.standard_error / observed_rate;
    if (relative > 0.5) return false;
    const double base = env_.mean_base_rate(start, end);
    if (base <= 0) return false;
    observe(out_.learned, std::log(observed_rate / base), evidence::sensor, relative, fit.points,
            fit.span_hours);
    out_.observed =
        observed_depletion{observed_rate * 100,
                           std::clamp(1 - relative, 0.0, 1.0) * std::min(1.0, fit.span_hours / 48),
                           fit.points, fit.span_hours};
    return true;
  }

  // The dry-down's finger checks, each read as the range of moisture its word stands for, against
  // the dry-down replayed from its start at every factor: the factor that makes the words most
  // likely. Checks below the trigger count too, where drying has slowed; dropping them would
  // keep only the checks that happened to feel wet and make the plant look slower than it is.
  // A watering nobody logged may hide between two checks (a "Dry" and then a "Moist"): the
  // replay weighs that story too, a refill halfway between any two looks, so that one forgotten
  // watering does not read as a plant that barely dries. Returns whether the checks say such a
  // watering most likely happened.
  bool learn_from_checks(instant start, instant end, bool open) {
    const std::vector<double> gaps = look_gaps();
    const std::size_t checks = gaps.size();
    if (checks == 0) return false;
    const auto likelihood = [&](double c, std::size_t refill_before) {
      return checks_likelihood(c, refill_before, gaps).likelihood;
    };
    // A refill before the first check is the start itself, so the stories begin at the second.
    const double per_story = checks > 1 ? unlogged_share / static_cast<double>(checks - 1) : 0;
    double refill_weight = 0;
    double all_weight = 0;
    const log_factor_estimate estimate = estimate_log_factor([&](double log_factor) {
      const double c = std::exp(log_factor);
      const double none = (1 - per_story * static_cast<double>(checks - 1)) * likelihood(c, 0);
      double refilled = 0;
      for (std::size_t k = 2; k <= checks; ++k) refilled += per_story * likelihood(c, k);
      refill_weight += refilled;
      all_weight += none + refilled;
      return std::log(std::max(none + refilled, std::numeric_limits<double>::min()));
    });
    const bool refilled_unseen = all_weight > 0 && refill_weight > all_weight / 2;
    if (estimate.sd > max_check_fit_sd) return refilled_unseen;
    const double span_hours =
        (hand_.back().day - static_cast<double>(start) / seconds_per_day) * 24;
    const int count = static_cast<int>(checks);
    observe(out_.learned, estimate.mean, evidence::hand_checks, estimate.sd, count, span_hours);
    const double rate = std::exp(estimate.mean) * env_.mean_base_rate(start, end);
    out_.observed = observed_depletion{
        rate * 100, std::clamp(1 - estimate.sd, 0.0, 1.0) * std::min(1.0, span_hours / 48), count,
        span_hours};
    if (open && count >= min_hand_checks && span_hours >= min_hand_span_h) {
      out_.depletion_source = "manual";
    }
    return refilled_unseen;
  }

  const bundle& b_;
  const climate& env_;
  instant t_;
  double trigger_;
  replay_result out_;
  std::vector<soil_reading> probe_;
  probe_scale scale_;
  std::vector<std::pair<instant, double>> probe_w_;
  std::vector<point> hand_;
  std::optional<instant> cycle_start_;
  bool logged_start_ = false;
  bool probe_learned_ = false;
  instant last_look_ = 0;
  double anchored_sd_ = 0;
  double drop_since_anchor_ = 0;
  double start_w_ = 1;
  std::vector<cycle_step> steps_;
  std::optional<instant> trigger_crossed_;
  std::optional<instant> dry_since_;
  instant last_learned_ = 0;
  std::map<std::int64_t, day_record> days_;
};

}  // namespace

climate::climate(const plant_constants& plant, std::vector<day_environment> days)
    : plant_(plant), days_(std::move(days)), first_day_(days_.empty() ? 0 : days_.front().day) {}

const day_environment& climate::on(instant at) const {
  const std::int64_t index = std::clamp<std::int64_t>(
      day_of(at, plant_.utc_offset_s) - first_day_, 0, static_cast<std::int64_t>(days_.size()) - 1);
  return days_[static_cast<std::size_t>(index)];
}

double climate::season_factor(instant at) const {
  return rests_at(plant_.resting, at, plant_.southern) ? 0.5 : 1;
}

double climate::rate(instant at, double correction) const {
  const day_environment& env = on(at);
  if (env.frozen) return 0;
  return loss_rate({plant_.interval_days, plant_.trigger, env.demand,
                    plant_.container.geometry_factor, plant_.drainage, season_factor(at),
                    correction});
}

double climate::mean_base_rate(instant from, instant to) const {
  if (to <= from) return rate(from, 1);
  double total = 0;
  const instant step = 6 * 3600;
  int n = 0;
  for (instant t = from; t < to; t += step, ++n) total += rate(t, 1);
  return total / n;
}

replay_result replay(const bundle& b, const climate& env, instant start) {
  return replayer(b, env, start).run();
}

std::string moisture_word(double w, const std::string& previous, bool soggy) {
  if (soggy) return "Soggy";
  int band = band_of(w);
  const auto was = std::find(moisture_words.begin(), moisture_words.end(), previous);
  if (was != moisture_words.end()) {
    const int before = static_cast<int>(was - moisture_words.begin());
    if (band > before && w < band_floor(band) + 0.05) band = std::max(before, band - 1);
  }
  return moisture_words[static_cast<std::size_t>(band)];
}

}  // namespace fernholt::model
