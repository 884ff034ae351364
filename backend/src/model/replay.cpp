#include "model/replay.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "model/civil_time.h"

namespace fernholt::model {
namespace {

constexpr instant hour = 3600;
constexpr double critical_w = 0.2;
constexpr double soggy_w = 0.95;
constexpr instant soggy_after_s = 72 * hour;
constexpr double rise_pp = 8;             // a probe rise that marks a watering
constexpr double probe_noise_w = 0.03;    // a calibrated probe, in W
constexpr double hand_noise_w = 0.15;     // a finger test, in W
constexpr double unlogged_by_hand = 0.4;  // above the balance: more than two finger-test errors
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
      : b_(b), env_(env), t_(start), trigger_(env.plant().trigger) {
    out_.w = 0.8;
    out_.w_sd = 0.3;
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
      const double rate = env_.rate(t_, factor(out_.learned));
      const double before = out_.w;
      out_.w = dry(out_.w, rate, trigger_, days);
      out_.w_sd = std::min(
          0.5, std::sqrt(out_.w_sd * out_.w_sd + std::pow(rate * days, 2) * out_.learned.variance));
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
    out_.w_sd = std::sqrt((1 - gain) * prior);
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
        // Far wetter than the balance can explain: watered, and not logged.
        if (e.value >= 0.9 && e.value - out_.w >= unlogged_by_hand) {
          apply({e.at, event_kind::detected_watering, 0, {}});
          out_.w = e.value;
          out_.w_sd = hand_noise_w;
          mark_thresholds(e.at);
          note_day(e.at);
          break;
        }
        measure(e.value, hand_noise_w);
        hand_.push_back({static_cast<double>(e.at) / seconds_per_day, e.value});
        break;
      case event_kind::probe:
        measure(e.value, probe_noise_w);
        probe_w_.push_back({e.at, e.value});
        break;
      case event_kind::watering:
      case event_kind::detected_watering:
        // The user's rhythm is only known between two waterings they logged.
        close_cycle(e.at, false, e.kind == event_kind::watering);
        started_full_ = e.kind == event_kind::watering && !e.amount_ml;
        if (e.kind == event_kind::watering) {
          out_.w = watered(out_.w, e.amount_ml, env_.plant().container);
          out_.w_sd = e.amount_ml ? 0.15 : watered_sd;
        } else {
          out_.w = 1;
          out_.w_sd = watered_sd;
        }
        logged_start_ = e.kind == event_kind::watering;
        cycle_start_ = e.at;
        trigger_crossed_.reset();
        dry_since_.reset();
        mark_thresholds(e.at);
        hand_.clear();
        note_day(e.at);
        break;
    }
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
      if (fit && fit->span_hours >= min_probe_span_h && learn(*fit, start, end, evidence::sensor)) {
        probe_learned_ = true;
        return;
      }
    }
    if (static_cast<int>(hand_.size()) >= min_hand_checks) {
      std::vector<point> since_full;
      for (const auto& p : hand_) {
        if (p.value > trigger_)
          since_full.push_back({p.day - static_cast<double>(start) / seconds_per_day, p.value});
      }
      const auto fit = started_full_ && static_cast<int>(since_full.size()) >= min_hand_checks
                           ? slope_from_full(since_full)
                           : least_squares_slope(hand_);
      if (fit && fit->span_hours >= min_hand_span_h &&
          learn(*fit, start, end, evidence::hand_checks)) {
        if (open) out_.depletion_source = "manual";
        return;
      }
    }
    if (!open && logged_start_ && logged_end) {
      const double interval = static_cast<double>(end - start) / seconds_per_day;
      const double base = env_.mean_base_rate(start, end);
      if (interval >= 1 && base > 0) {
        observe(out_.learned, std::log((1 - trigger_) / interval / base), evidence::watering_rhythm,
                0, 1, interval * 24);
      }
    }
  }

  bool learn(const slope_fit& fit, instant start, instant end, evidence kind) {
    const double observed_rate = -fit.per_day;
    if (observed_rate <= 0) return false;
    // A few coarse finger-test levels can fall on a line by chance: their error is at least what
    // a finger test's own noise allows.
    const double error =
        kind == evidence::hand_checks
            ? std::max(fit.standard_error, hand_noise_w / std::sqrt(fit.time_spread))
            : fit.standard_error;
    const double relative = error / observed_rate;
    if (relative > (kind == evidence::hand_checks ? 1.0 : 0.5)) return false;
    const double base = env_.mean_base_rate(start, end);
    if (base <= 0) return false;
    observe(out_.learned, std::log(observed_rate / base), kind, relative, fit.points,
            fit.span_hours);
    out_.observed =
        observed_depletion{observed_rate * 100,
                           std::clamp(1 - relative, 0.0, 1.0) * std::min(1.0, fit.span_hours / 48),
                           fit.points, fit.span_hours};
    return true;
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
  bool started_full_ = false;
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
