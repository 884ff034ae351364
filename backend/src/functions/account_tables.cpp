/*
 * Builds the SQL that finds or deletes one account's rows in each listed table of public.
 * account_tables holds a fixed name, ownership condition and sort order for each table, and the
 * two builders splice these into SELECT or DELETE text, leaving the account id as parameter $1.
 */
#include "functions/account_tables.h"

namespace fernholt::functions {
namespace {

constexpr std::string_view own = "t.user_id = $1::uuid";
// Child tables with no user_id of their own are reached through their parent: a row is the
// account's when its specimen, or its sensor below, belongs to the account.
constexpr std::string_view through_specimen =
    "t.specimen_id IN (SELECT s.id FROM public.specimens_v4 s WHERE s.user_id = $1::uuid)";
constexpr std::string_view through_sensor =
    "t.sensor_id IN (SELECT s.id FROM public.sensors s WHERE s.user_id = $1::uuid)";

}  // namespace

const std::vector<account_table>& account_tables() {
  // This static is built once, on the first call, and listed parents first, so delete_account
  // walks it backwards to remove children before their parents.
  static const std::vector<account_table> tables = {
      {"profiles", own, "t.user_id"},
      {"user_settings", own, "t.user_id"},
      {"user_locations", own, "t.created_at, t.id"},
      {"consent_events", own, "t.recorded_at, t.id"},
      {"user_feedback", own, "t.created_at, t.id"},
      {"plant_sitter_grants", "t.guardian_user_id = $1::uuid OR t.sitter_user_id = $1::uuid",
       "t.created_at, t.id"},
      {"specimens_v4", own, "t.created_at, t.id"},
      {"plant_images", own, "t.taken_at, t.id"},
      {"specimen_growth_snapshots", through_specimen, "t.specimen_id, t.captured_on"},
      {"care_logs", through_specimen, "t.created_at, t.id"},
      {"care_snoozes", through_specimen, "t.specimen_id, t.action"},
      {"sensors", own, "t.created_at, t.id"},
      {"sensor_readings", through_sensor, "t.sensor_id, t.recorded_at, t.id"},
      {"sensor_integrations", own, "t.provider"},
      {"weather_readings", own, "t.recorded_at, t.id"},
      {"notifications", own, "t.created_at, t.id"},
  };
  return tables;
}

std::string rows_document_sql(const account_table& table) {
  // jsonb_agg over zero rows yields NULL, so coalesce makes a table with none of the account's
  // rows export as '[]'.
  return "SELECT coalesce(jsonb_pretty(jsonb_agg(to_jsonb(t) ORDER BY " + std::string(table.order) +
         ")), '[]') FROM public." + std::string(table.name) + " t WHERE " +
         std::string(table.owned);
}

std::string delete_rows_sql(const account_table& table) {
  return "DELETE FROM public." + std::string(table.name) + " t WHERE " + std::string(table.owned);
}

}  // namespace fernholt::functions
