/*
 * Turns an export's time and its parts into the names and text the archive uses: table and file
 * entry paths, the download's file name and the README. One helper formats every time in UTC, so
 * the file name and the README made from the same time point name the same day.
 */
#include "functions/export_layout.h"

#include <ctime>

namespace fernholt::functions {
namespace {

// Formats `at` in UTC with a strftime pattern. The 64-byte buffer holds both patterns used here;
// strftime reports 0 for a result that does not fit, which would give an empty string.
std::string utc_text(std::chrono::system_clock::time_point at, const char* format) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(at);
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  char text[64];
  const std::size_t length = std::strftime(text, sizeof text, format, &parts);
  return std::string(text, length);
}

}  // namespace

// A table named plants goes to "tables/plants.json".
std::string table_entry(std::string_view table) { return "tables/" + std::string(table) + ".json"; }

std::string object_entry(const storage::object_ref& object) {
  return "files/" + object.bucket + "/" + object.path;
}

std::string export_file_name(std::chrono::system_clock::time_point at) {
  return "fernholt-" + utc_text(at, "%Y-%m-%d") + ".zip";
}

std::string export_readme(std::chrono::system_clock::time_point at) {
  return "Fernholt data export, made " + utc_text(at, "%Y-%m-%dT%H:%M:%SZ") +
         "\n"
         "\n"
         "Everything this account keeps, as plain files:\n"
         "\n"
         "  account.json        the account: e-mail address, creation and sign-in times, the name\n"
         "                      and choices given at sign-up, sign-in methods, open sessions\n"
         "  objects.json        every stored file: bucket, path, type, size and times\n"
         "  tables/<name>.json  one file per kind of record (plants, care logs, sensors,\n"
         "                      readings, notifications, places, settings, ...), each a JSON list\n"
         "                      of records with the names the app uses for their fields; times\n"
         "                      are ISO 8601\n"
         "  files/<bucket>/...  the stored files themselves, unchanged: plant photos\n"
         "                      (plant-images/<account>/<plant>/<time>.jpg), the profile picture\n"
         "                      (avatars) and screenshots sent with feedback (feedback-images)\n"
         "\n"
         "JSON files open in any text editor or browser; the photos are JPEG images.\n";
}

}  // namespace fernholt::functions
