#include "model/store.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "model/bundle_json.h"
#include "model/calibrate.h"
#include "model/shadow_json.h"

namespace fernholt::model {
namespace {

// Everything calibrate() reads, as one document (bundle_from_stored maps it). Care logs are the
// last 61 days plus the latest of each kind, since feeding and photo dates run from logs that may
// be older; readings and weather are the last 61 days, weather also the forecast hours ahead.
constexpr std::string_view bundle_query = R"sql(
WITH s AS (
  SELECT sp.id, sp.user_id, sp.scientific_name, sp.created_at,
         internal.json_document(sp.dna) AS dna,
         internal.json_document(sp.shadow_state) AS shadow
  FROM public.specimens_v4 sp
  WHERE sp.id = $1::uuid
  FOR UPDATE
), names AS (
  SELECT lower(split_part(btrim(s.scientific_name), ' ', 1)) AS first_word,
         lower(split_part(btrim(s.scientific_name), ' ', 1) || ' ' ||
               split_part(btrim(s.scientific_name), ' ', 2)) AS binomial,
         lower(coalesce(s.dna -> 'taxonomy' ->> 'genus', '')) AS genus,
         lower(coalesce(s.dna -> 'taxonomy' ->> 'family', '')) AS family
  FROM s
), window_start AS (SELECT now() - interval '61 days' AS since)
SELECT jsonb_build_object(
  'now', extract(epoch FROM now()),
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
  'profile', (SELECT jsonb_build_object(
                'latitude', p.latitude, 'location', p.location,
                'seasonal_care', p.seasonal_care_enabled,
                'utc_offset_s', extract(epoch FROM
                  (now() AT TIME ZONE internal.time_zone_or_utc(p.timezone)) -
                  (now() AT TIME ZONE 'UTC')))
              FROM public.profiles p WHERE p.user_id = s.user_id),
  'catalogue', (SELECT coalesce(jsonb_agg(to_jsonb(c)), '[]')
                FROM public.species_care c, names n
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
  'weather', (SELECT coalesce(jsonb_agg(jsonb_build_object(
                       'at', extract(epoch FROM wr.recorded_at), 'temperature', wr.temperature_c,
                       'humidity', wr.humidity_pct, 'precipitation', wr.precipitation_mm,
                       'et0', wr.et0_mm) ORDER BY wr.recorded_at, wr.id), '[]')
              FROM public.weather_readings wr, window_start w
              WHERE wr.user_id = s.user_id AND wr.recorded_at >= w.since)
)::text
FROM s
)sql";

constexpr std::string_view write_query = R"sql(
UPDATE public.specimens_v4
SET shadow_state = internal.json_document(shadow_state) || $2::jsonb ||
                   jsonb_build_object('weather_update', internal.weather_update(user_id)),
    vitality_score = $3::numeric,
    last_calibration = to_timestamp($4::double precision)
WHERE id = $1::uuid
)sql";

}  // namespace

db::db_result<shadow> recalibrate_specimen(db::connection& tx, std::string_view specimen_id) {
  auto read = tx.exec(bundle_query, {std::string(specimen_id)});
  if (!read) return read.failure();
  if (read.value().count() != 1) {
    return db::db_error{"P0002", "specimen not found", "", ""};
  }
  const auto stored = nlohmann::json::parse(read.value().value(0, 0), nullptr, false);
  if (stored.is_discarded()) return db::db_error{"XX000", "unreadable model input", "", ""};
  const shadow computed = calibrate(bundle_from_stored(stored));
  const db::param vitality = computed.vitality_score
                                 ? db::param(std::to_string(std::lround(*computed.vitality_score)))
                                 : db::param(std::nullopt);
  auto written = tx.exec(write_query, {std::string(specimen_id), shadow_document(computed).dump(),
                                       vitality, std::to_string(computed.calibrated_at)});
  if (!written) return written.failure();
  return computed;
}

}  // namespace fernholt::model
