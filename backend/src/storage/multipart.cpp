/*
 * Splits a multipart/form-data body into its parts. parse_form checks the media type, takes the
 * boundary from the Content-Type parameters, and walks the body from one delimiter to the next.
 * parse_part reads each part's headers, and parameter extracts quoted or plain header parameters.
 * Part bodies are views into the input body, so that body must outlive the returned parts.
 */
#include "storage/multipart.h"

#include <algorithm>
#include <cctype>
#include <functional>

namespace fernholt::storage {
namespace {

storage_error malformed(std::string_view why) {
  return storage_error{400, "InvalidRequest", "Malformed form body: " + std::string(why)};
}

// The cast to unsigned char keeps tolower defined for bytes above 127.
std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Trims only spaces and tabs, the whitespace allowed inside header lines.
std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The value of `name` among the ";"-separated parameters of a header value, unquoted.
std::optional<std::string> parameter(std::string_view value, std::string_view name) {
  // The first ";" skips the main value, such as form-data, so only the parameters after it are
  // searched.
  std::size_t at = value.find(';');
  while (at != std::string_view::npos) {
    std::string_view rest = trim(value.substr(at + 1));
    const std::size_t equals = rest.find('=');
    // A parameter without "=" ends the search with no value, even if the wanted name comes later.
    if (equals == std::string_view::npos) return std::nullopt;
    // Names are compared in lower case, so `name` must be given in lower case. For example, in
    // `form-data; Name="f"; filename="a b.txt"`, asking for "name" gives f and asking for
    // "filename" gives a b.txt.
    const bool wanted = lower(trim(rest.substr(0, equals))) == name;
    rest = trim(rest.substr(equals + 1));
    std::string found;
    std::size_t used = 0;
    if (rest.starts_with('"')) {
      std::size_t i = 1;
      for (; i < rest.size() && rest[i] != '"'; ++i) {
        // A backslash makes the next character literal, so \" does not end the quoted string.
        if (rest[i] == '\\' && i + 1 < rest.size()) ++i;
        found.push_back(rest[i]);
      }
      // An unterminated quote makes the whole lookup fail.
      if (i >= rest.size()) return std::nullopt;
      used = i + 1;
    } else {
      used = std::min(rest.find(';'), rest.size());
      found = std::string(trim(rest.substr(0, used)));
    }
    if (wanted) return found;
    const std::size_t next = rest.find(';', used);
    if (next == std::string_view::npos) return std::nullopt;
    // at becomes the offset in `value` of the ";" that starts the next parameter, since rest is a
    // view into value.
    at = static_cast<std::size_t>(rest.data() + next - value.data());
  }
  return std::nullopt;
}

storage_result<form_part> parse_part(std::string_view text) {
  // The first blank line ends the headers, and everything after it is the part body.
  const std::size_t head_end = text.find("\r\n\r\n");
  if (head_end == std::string_view::npos) return malformed("a part has no header end");
  form_part part;
  part.body = text.substr(head_end + 4);
  std::string_view head = text.substr(0, head_end);
  bool named = false;
  while (!head.empty()) {
    const std::size_t line_end = std::min(head.find("\r\n"), head.size());
    const std::string_view line = head.substr(0, line_end);
    // A last header line without a CRLF is taken whole.
    head.remove_prefix(std::min(line_end + 2, head.size()));
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return malformed("a part header has no colon");
    const std::string field = lower(trim(line.substr(0, colon)));
    const std::string_view value = trim(line.substr(colon + 1));
    if (field == "content-disposition") {
      if (lower(value.substr(0, value.find(';'))) != "form-data") {
        return malformed("a part is not form data");
      }
      auto name = parameter(value, "name");
      if (!name) return malformed("a part has no name");
      part.name = std::move(*name);
      part.filename = parameter(value, "filename");
      named = true;
    } else if (field == "content-type") {
      part.content_type = std::string(value);
    }
  }
  if (!named) return malformed("a part has no Content-Disposition");
  return part;
}

}  // namespace

storage_result<std::vector<form_part>> parse_form(std::string_view content_type,
                                                  std::string_view body) {
  if (lower(trim(content_type.substr(0, content_type.find(';')))) != "multipart/form-data") {
    return malformed("not multipart/form-data");
  }
  const auto boundary = parameter(content_type, "boundary");
  // A boundary longer than 200 characters is refused.
  if (!boundary || boundary->empty() || boundary->size() > 200) {
    return malformed("no usable boundary");
  }
  const std::string opening = "--" + *boundary;
  // Later delimiters include the CRLF before them, so that line end never becomes part of the
  // preceding part's body.
  const std::string delimiter = "\r\n--" + *boundary;
  if (!body.starts_with(opening)) return malformed("the body does not start with the boundary");

  // The searcher is built once and reused for every part.
  const std::boyer_moore_horspool_searcher find_delimiter(delimiter.begin(), delimiter.end());
  std::vector<form_part> parts;
  std::size_t at = opening.size();
  while (true) {
    const std::string_view after = body.substr(at);
    // For example, "--X\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\nhi\r\n--X--" yields
    // one part named a with body "hi" and ends at the closing "--".
    if (after.starts_with("--")) return parts;  // the closing delimiter
    if (!after.starts_with("\r\n")) return malformed("a boundary is not followed by a line end");
    const std::size_t start = at + 2;
    const auto found =
        std::search(body.begin() + static_cast<std::ptrdiff_t>(start), body.end(), find_delimiter);
    // A body without a closing delimiter is refused rather than cut short.
    if (found == body.end()) return malformed("the body ends inside a part");
    const auto end = static_cast<std::size_t>(found - body.begin());
    auto part = parse_part(body.substr(start, end - start));
    if (!part) return part.failure();
    parts.push_back(std::move(part).value());
    at = end + delimiter.size();
  }
}

}  // namespace fernholt::storage
