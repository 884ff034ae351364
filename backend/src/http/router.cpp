/*
 * Matches requests against routes in the order they were added. Each pattern is split into
 * segments once, when added, while the request path is split again for every candidate. find
 * returns the first route whose pattern and method fit and notes whether any pattern fit under
 * another method. dispatch uses that to choose among the handler, 405 and 404, and lengthy repeats
 * the same search, discarding the captures.
 */
#include "http/router.h"

namespace fernholt::http {
namespace {

// Drops one leading slash and splits at every slash, keeping empty segments: "/a//b/" gives {"a",
// "", "b", ""}, while both "/" and "" give {""}.
std::vector<std::string> split_path(std::string_view path) {
  std::vector<std::string> segments;
  std::size_t start = path.starts_with('/') ? 1 : 0;
  while (start <= path.size()) {
    const std::size_t end = path.find('/', start);
    const std::size_t stop = end == std::string_view::npos ? path.size() : end;
    segments.emplace_back(path.substr(start, stop - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return segments;
}

// Matches a path against a pattern's segments, filling the captured values.
bool match(const std::vector<std::string>& pattern, std::string_view path,
           std::map<std::string, std::string, std::less<>>& params) {
  const std::vector<std::string> segments = split_path(path);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const std::string& expected = pattern[i];
    // "*" counts only as the last pattern segment; elsewhere it is compared literally. With
    // {"object", ":bucket", "*"}, "/object/b" captures * as empty and "/object/b/x/y" captures
    // "x/y".
    if (expected == "*" && i + 1 == pattern.size()) {
      std::string rest;
      for (std::size_t j = i; j < segments.size(); ++j) {
        if (j > i) rest += '/';
        rest += segments[j];
      }
      params["*"] = std::move(rest);
      return true;
    }
    if (i >= segments.size()) return false;
    if (expected.starts_with(':')) {
      // A capture needs a non-empty segment, so "/rpc/" does not match "/rpc/:name".
      if (segments[i].empty()) return false;
      params[expected.substr(1)] = segments[i];
    } else if (expected != segments[i]) {
      return false;
    }
  }
  // Without a trailing "*" the counts must agree: "/a/b" does not match "/a", nor does "/a/",
  // whose trailing slash adds an empty segment.
  return segments.size() == pattern.size();
}

}  // namespace

void router::add(std::string method, std::string pattern, handler run, lengthy_when lengthy) {
  routes_.push_back({std::move(method), split_path(pattern), std::move(run), std::move(lengthy)});
}

const router::route* router::find(const request& incoming,
                                  std::map<std::string, std::string, std::less<>>& params,
                                  bool& path_known) const {
  path_known = false;
  for (const auto& candidate : routes_) {
    // Cleared for each candidate, since a failed match may have filled some captures.
    params.clear();
    if (!match(candidate.segments, incoming.path, params)) continue;
    const bool same_method = candidate.method == incoming.method ||
                             (candidate.method == "GET" && incoming.method == "HEAD");
    if (same_method) return &candidate;
    // The search goes on, because a later route may take this method on the same path.
    path_known = true;
  }
  return nullptr;
}

response router::dispatch(request& incoming) const {
  std::map<std::string, std::string, std::less<>> params;
  bool path_known = false;
  const route* taken = find(incoming, params, path_known);
  if (taken != nullptr) {
    // Captures reach the request only for the route that runs.
    incoming.params = std::move(params);
    return taken->run(incoming);
  }
  if (path_known) return response::json(405, {{"message", "method not allowed"}});
  return response::json(404, {{"message", "not found"}});
}

bool router::lengthy(const request& incoming) const {
  std::map<std::string, std::string, std::less<>> params;
  bool path_known = false;
  const route* taken = find(incoming, params, path_known);
  // A route without a test, or a request no route takes, counts as quick.
  return taken != nullptr && taken->lengthy && taken->lengthy(incoming);
}

}  // namespace fernholt::http
