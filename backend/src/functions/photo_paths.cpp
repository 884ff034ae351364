/*
 * Builds and checks object paths for specimen photos under "<user>/<specimen>/", and derives a
 * thumbnail's path from its photo's path.
 */
#include "functions/photo_paths.h"

namespace fernholt::functions {
namespace {

std::string specimen_folder(std::string_view user_id, std::string_view specimen_id) {
  return std::string(user_id) + "/" + std::string(specimen_id) + "/";
}

}  // namespace

std::string photo_path(std::string_view user_id, std::string_view specimen_id,
                       long long milliseconds) {
  return specimen_folder(user_id, specimen_id) + std::to_string(milliseconds) + ".jpg";
}

std::string thumb_path_for(std::string_view path) {
  // Only a dot in the last segment counts: "u/s/123.jpg" gives "u/s/123_thumb.jpg", while the dot
  // in "u/a.b/123" lies before the segment start, so that path stays as it is.
  const auto segment = path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1;
  const auto dot = path.rfind('.');
  if (dot == std::string_view::npos || dot < segment) return std::string(path);
  const std::string_view stem = path.substr(0, dot);
  if (stem.ends_with("_thumb")) return std::string(path);
  return std::string(stem) + "_thumb" + std::string(path.substr(dot));
}

bool in_specimen_folder(std::string_view path, std::string_view user_id,
                        std::string_view specimen_id) {
  const std::string folder = specimen_folder(user_id, specimen_id);
  // Strictly longer, so the folder path itself does not count as inside it.
  return path.size() > folder.size() && path.starts_with(folder);
}

}  // namespace fernholt::functions
