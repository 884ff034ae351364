/*
 * Recalibrates specimen shadows inside the caller's transaction. A read query is a locking head
 * that selects specimens (one by id, or an owner's live ones) followed by a shared body that
 * gathers every model input into one JSON text. recalibrate parses that text, runs calibrate on
 * each bundle from bundles_from_stored, and sends every shadow in one write statement. That
 * statement merges the shadows over the stored documents and upserts the local day's growth
 * snapshots. The two public functions differ only in the head they pass and in how they report the
 * result.
 */
#include "model/store.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "model/bundle_json.h"
#include "model/calibrate.h"
#include "model/shadow_json.h"

namespace fernholt::model {
namespace {

// The specimens one read covers, locked so that a calibration of the same plant waits.
constexpr std::string_view one_specimen = R"sql(
WITH s AS (
  SELECT sp.id, sp.user_id, sp.scientific_name, sp.created_at,
         internal.json_document(sp.dna) AS dna,
         internal.json_document(sp.shadow_state) AS shadow
  FROM public.specimens_v4 sp
  WHERE sp.id = $1::uuid
  FOR UPDATE
))sql";

// Archived specimens are left out. Rows are locked in id order.
constexpr std::string_view owner_specimens = R"sql(
WITH s AS (
  SELECT sp.id, sp.user_id, sp.scientific_name, sp.created_at,
         internal.json_document(sp.dna) AS dna,
         internal.json_document(sp.shadow_state) AS shadow
  FROM public.specimens_v4 sp
  WHERE sp.user_id = $1::uuid AND sp.archived_at IS NULL
  ORDER BY sp.id
  FOR UPDATE
))sql";

// Everything calibrate() reads, as one document (bundles_from_stored maps it): what belongs to
// the owner once (profile, places, weather hours, the local day), then each specimen with its
// room, pot size, candidate catalogue rows, care logs, readings and growth snapshots. Care logs
// are the last 61 days plus the latest of each kind, since feeding and photo dates run from logs
// that may be older; readings and weather are the last 61 days, weather also the forecast hours
// ahead; snapshots the last year.
constexpr std::string_view bundle_body = R"sql(,
owner AS (
  SELECT p.*, internal.time_zone_or_utc(p.timezone) AS zone
  FROM public.profiles p WHERE p.user_id = (SELECT s.user_id FROM s LIMIT 1)
), window_start AS (SELECT now() - interval '61 days' AS since)
SELECT jsonb_build_object(
  'now', extract(epoch FROM now()),
  'local_day', (now() AT TIME ZONE o.zone)::date,
  'profile', jsonb_build_object(
    'latitude', o.latitude, 'location', o.location, 'seasonal_care', o.seasonal_care_enabled,
    'utc_offset_s', extract(epoch FROM (now() AT TIME ZONE o.zone) - (now() AT TIME ZONE 'UTC'))),
  'places', (SELECT coalesce(jsonb_agg(jsonb_build_object(
                      'name', l.name, 'name_key', l.name_key, 'type', l.type,
                      'light_level', l.light_level, 'facing', l.facing)
                      ORDER BY l.created_at, l.id), '[]')
             FROM public.user_locations l WHERE l.user_id = o.user_id),
  'weather', (SELECT coalesce(jsonb_agg(jsonb_build_object(
                       'at', extract(epoch FROM wr.recorded_at), 'temperature', wr.temperature_c,
                       'humidity', wr.humidity_pct, 'precipitation', wr.precipitation_mm,
                       'et0', wr.et0_mm) ORDER BY wr.recorded_at, wr.id), '[]')
              FROM public.weather_readings wr, window_start w
              WHERE wr.user_id = o.user_id AND wr.recorded_at >= w.since),
  'specimens', (SELECT coalesce(jsonb_agg(one.doc ORDER BY one.id), '[]') FROM (
    SELECT s.id, jsonb_build_object(
      'id', s.id,
      'specimen', jsonb_build_object('scientific_name', s.scientific_name, 'dna', s.dna,
                                     'shadow', s.shadow,
                                     'created_at', extract(epoch FROM s.created_at)),
      'room', (SELECT jsonb_build_object('type', l.type, 'light_level', l.light_level,
                                         'facing', l.facing)
               FROM public.user_locations l
               WHERE l.user_id = s.user_id AND l.id::text = s.dna ->> 'location_id'),
      'pot_size', (SELECT jsonb_build_object('volume_liters', ps.volume_liters,
                                             'diameter_min_cm', ps.diameter_min_cm,
                                             'diameter_max_cm', ps.diameter_max_cm)
                   FROM public.pot_sizes ps
                   WHERE ps.id::text = coalesce(s.dna -> 'physical' ->> 'pot_size_id',
                                                s.dna -> 'Physical' ->> 'pot_size_id')),
      'catalogue', (SELECT coalesce(jsonb_agg(to_jsonb(c)), '[]')
                    FROM public.species_care c,
                         (SELECT lower(split_part(btrim(s.scientific_name), ' ', 1)) AS first_word,
                                 lower(split_part(btrim(s.scientific_name), ' ', 1) || ' ' ||
                                       split_part(btrim(s.scientific_name), ' ', 2)) AS binomial,
                                 lower(coalesce(s.dna -> 'taxonomy' ->> 'genus', '')) AS genus,
                                 lower(coalesce(s.dna -> 'taxonomy' ->> 'family', '')) AS family) n
                    WHERE (c.rank = 'species' AND lower(c.name) = n.binomial)
                       OR (c.rank = 'genus' AND lower(c.name) IN (n.genus, n.first_word))
                       OR (c.rank = 'family' AND lower(c.name) = n.family)),
      'care', (SELECT coalesce(jsonb_agg(jsonb_build_object(
                        'at', extract(epoch FROM c.created_at), 'action', c.action_type,
                        'notes', c.notes, 'details', c.details) ORDER BY c.created_at, c.id), '[]')
               FROM public.care_logs c, window_start w
               WHERE c.specimen_id = s.id AND c.created_at <= now()
                 AND (c.created_at >= w.since OR c.id IN (
                       SELECT DISTINCT ON (l.action_type) l.id FROM public.care_logs l
                       WHERE l.specimen_id = s.id AND l.created_at <= now()
                       ORDER BY l.action_type, l.created_at DESC))),
      'soil', (SELECT coalesce(jsonb_agg(jsonb_build_object(
                        'at', extract(epoch FROM r.recorded_at), 'percent', r.soil_moisture,
                        'by_hand', sn.provider = 'manual') ORDER BY r.recorded_at, r.id), '[]')
               FROM public.sensors sn JOIN public.sensor_readings r ON r.sensor_id = sn.id,
                    window_start w
               WHERE sn.plant_id = s.id AND sn.deleted_at IS NULL
                 AND sn.metric = 'soil_moisture' AND r.soil_moisture IS NOT NULL
                 AND r.recorded_at >= w.since AND r.recorded_at <= now()),
      'air', (SELECT coalesce(jsonb_agg(jsonb_build_object(
                       'at', extract(epoch FROM r.recorded_at), 'temperature', r.temperature,
                       'humidity', r.humidity, 'on_plant', sn.plant_id = s.id)
                       ORDER BY r.recorded_at, r.id), '[]')
              FROM public.sensors sn JOIN public.sensor_readings r ON r.sensor_id = sn.id,
                   window_start w
              WHERE sn.user_id = s.user_id AND sn.deleted_at IS NULL
                AND sn.metric IN ('temperature', 'humidity')
                AND (sn.plant_id = s.id OR sn.location_id::text = s.dna ->> 'location_id')
                AND r.recorded_at >= w.since AND r.recorded_at <= now()),
      'growth', (SELECT coalesce(jsonb_agg(jsonb_build_object(
                          'day', g.captured_on - date '1970-01-01', 'height', g.height_cm,
                          'leaves', g.leaf_count)), '[]')
                 FROM public.specimen_growth_snapshots g
                 WHERE g.specimen_id = s.id AND g.captured_on >= current_date - 366)
    ) AS doc
    FROM s
  ) one)
)::text
FROM owner o
)sql";

// The shadows over the stored documents, with the scores and calibration times, and each
// specimen's growth snapshot for the local day: one per day, the latest calibration's.
constexpr std::string_view write_query = R"sql(
WITH written AS (
  UPDATE public.specimens_v4 sp
  SET shadow_state = internal.json_document(sp.shadow_state) || u.shadow ||
                     jsonb_build_object('weather_update', internal.weather_update(sp.user_id)),
      vitality_score = u.vitality,
      last_calibration = to_timestamp(u.calibrated_at)
  FROM jsonb_to_recordset($1::jsonb)
         AS u(id uuid, shadow jsonb, vitality numeric, calibrated_at double precision)
  WHERE sp.id = u.id
  RETURNING sp.id, sp.vitality_score, internal.json_document(sp.dna) AS dna
)
INSERT INTO public.specimen_growth_snapshots (specimen_id, captured_on, height_cm, leaf_count,
                                              vitality)
SELECT w.id, $2::date, internal.json_number(w.dna -> 'morphometrics' -> 'height_cm'),
       internal.json_number(w.dna -> 'morphometrics' -> 'leaf_count'), w.vitality_score
FROM written w
ON CONFLICT (specimen_id, captured_on) DO UPDATE
SET height_cm = excluded.height_cm, leaf_count = excluded.leaf_count,
    vitality = excluded.vitality
)sql";

// The head is compared by content. one_specimen selects the single-specimen text and any other
// head selects the owner text. Both full queries are built once, on first use.
const std::string& read_query(std::string_view head) {
  static const std::string by_specimen = std::string(one_specimen) + std::string(bundle_body);
  static const std::string by_owner = std::string(owner_specimens) + std::string(bundle_body);
  return head == one_specimen ? by_specimen : by_owner;
}

using calibrated = std::vector<std::pair<std::string, shadow>>;

// Reads, calibrates and writes the specimens `head` selects; none when it selects none.
db::db_result<calibrated> recalibrate(db::connection& tx, std::string_view head,
                                      std::string_view key) {
  // The key is bound as $1 and both heads cast it to uuid, so a malformed id makes the exec fail
  // rather than match nothing.
  auto read = tx.exec(read_query(head), {std::string(key)});
  if (!read) return read.failure();
  calibrated out;
  // The final SELECT reads FROM owner, and owner looks up the profile of the first selected
  // specimen's user. When no specimen is selected, or that user has no profile row, the result has
  // zero rows and this returns an empty list.
  if (read.value().count() != 1) return out;
  // Parsing with exceptions disabled gives a discarded value on bad input, which is turned into a
  // db_error here.
  const auto stored = nlohmann::json::parse(read.value().value(0, 0), nullptr, false);
  if (stored.is_discarded()) return db::db_error{"XX000", "unreadable model input", "", ""};

  // Each row's fields match the jsonb_to_recordset columns of the write: id, shadow, vitality and
  // calibrated_at. The vitality score is rounded with lround, so 67.5 becomes 68, and is null when
  // calibrate produced none.
  nlohmann::json rows = nlohmann::json::array();
  for (auto& [id, b] : bundles_from_stored(stored)) {
    shadow computed = calibrate(b);
    rows.push_back({{"id", id},
                    {"shadow", shadow_document(computed)},
                    {"vitality", computed.vitality_score
                                     ? nlohmann::json(std::lround(*computed.vitality_score))
                                     : nlohmann::json(nullptr)},
                    {"calibrated_at", computed.calibrated_at}});
    // The shadow is moved only after shadow_document and the row have read it.
    out.emplace_back(std::move(id), std::move(computed));
  }
  // With no bundles there is nothing to write, so the write statement is skipped.
  if (out.empty()) return out;
  // The snapshot's day is the owner's local date as the read computed it with the owner's time
  // zone, not the server's date.
  const std::string day = stored.value("local_day", "");
  // In the write, the stored shadow, the model's keys and a fresh weather_update are joined with
  // jsonb ||, where later keys win. Keys the model does not write survive. A second calibration on
  // the same day overwrites that day's snapshot through ON CONFLICT.
  auto written = tx.exec(write_query, {rows.dump(), day});
  if (!written) return written.failure();
  return out;
}

}  // namespace

db::db_result<shadow> recalibrate_specimen(db::connection& tx, std::string_view specimen_id) {
  auto done = recalibrate(tx, one_specimen, specimen_id);
  if (!done) return done.failure();
  // The one-specimen head selects at most one row, so an empty result means the id matched
  // nothing. The first and only entry is the shadow that was written.
  if (done.value().empty()) return db::db_error{"P0002", "specimen not found", "", ""};
  return std::move(done.value().front().second);
}

db::db_result<std::size_t> recalibrate_owner(db::connection& tx, std::string_view owner_id) {
  auto done = recalibrate(tx, owner_specimens, owner_id);
  if (!done) return done.failure();
  // Counts the specimens calibrated, which is zero when the owner has no live specimens or no
  // profile row.
  return done.value().size();
}

}  // namespace fernholt::model
