/*
 * Finds the script elements of an HTML document and hashes the ones that have no src attribute.
 * inline_scripts moves from one "<" to the next and skips comments. When it finds a "script" tag
 * name with a proper boundary, read_start_tag walks the attributes to learn where the start tag
 * ends and whether src is present, and find_end_tag locates the matching "</script". Each result
 * is a view into the caller's html. inline_script_hashes normalises newlines in each view before
 * hashing it. Scanning stops at the first unclosed comment, start tag or script element, so
 * nothing after that point is reported.
 */
#include "inline_scripts.h"

#include <optional>

#include "sha256.h"

namespace fernholt::embedder {

namespace {

// These five characters separate attributes in a tag: space, tab, LF, FF and CR.
constexpr std::string_view whitespace = " \t\n\f\r";

// Folds ASCII only, so UTF-8 bytes and every other byte pass through unchanged.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only text is folded, so the second argument must already be lower case: "SrC" matches "src", but
// "src" would never match "SRC".
bool equals_ignoring_case(std::string_view text, std::string_view lower_case) {
  if (text.size() != lower_case.size()) {
    return false;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (lower(text[i]) != lower_case[i]) {
      return false;
    }
  }
  return true;
}

// Whether a tag name ends here, so that "<script" does not match "<scripts".
bool ends_tag_name(std::string_view html, std::size_t at) {
  return at >= html.size() || whitespace.find(html[at]) != whitespace.npos || html[at] == '/' ||
         html[at] == '>';
}

// substr stops at the end of html, so a tail shorter than the tag name fails the size check in
// equals_ignoring_case instead of matching part of the name.
bool tag_starts_at(std::string_view html, std::size_t at, std::string_view lower_case_tag) {
  return equals_ignoring_case(html.substr(at, lower_case_tag.size()), lower_case_tag) &&
         ends_tag_name(html, at + lower_case_tag.size());
}

// The result of reading one start tag. end is where the element's text begins, and has_src decides
// whether that text is reported.
struct start_tag {
  std::size_t end;  // just past its ">"
  bool has_src;
};

// Reads the attributes of a start tag from just after its name; nullopt when it never closes.
std::optional<start_tag> read_start_tag(std::string_view html, std::size_t at) {
  bool has_src = false;
  while (at < html.size()) {
    at = html.find_first_not_of(whitespace, at);
    if (at == html.npos) {
      return std::nullopt;
    }
    if (html[at] == '>') {
      return start_tag{at + 1, has_src};
    }
    // A stray "/" is skipped like whitespace, so "<script/>" still opens an element whose text
    // follows the ">".
    if (html[at] == '/') {
      ++at;
      continue;
    }
    // An attribute name may itself start with "=", so the first character is always part of it.
    const std::size_t name_end = html.find_first_of(" \t\n\f\r/>=", at + 1);
    if (name_end == html.npos) {
      return std::nullopt;
    }
    // Only attribute names are compared, so "src" appearing inside another attribute's value never
    // sets the flag.
    has_src = has_src || equals_ignoring_case(html.substr(at, name_end - at), "src");
    at = html.find_first_not_of(whitespace, name_end);
    // An attribute without "=", such as "defer", leaves at on the next name or on ">", and the
    // loop reads from there.
    if (at == html.npos || html[at] != '=') {
      continue;
    }
    at = html.find_first_not_of(whitespace, at + 1);
    if (at == html.npos) {
      return std::nullopt;
    }
    // A quoted value is skipped up to its matching quote, so a ">" inside it does not end the tag.
    if (html[at] == '"' || html[at] == '\'') {
      const std::size_t closing_quote = html.find(html[at], at + 1);
      if (closing_quote == html.npos) {
        return std::nullopt;
      }
      at = closing_quote + 1;
    } else {
      // An unquoted value ends at whitespace or ">". If neither follows, at becomes npos, the loop
      // ends and the tag counts as unclosed.
      at = html.find_first_of(" \t\n\f\r>", at);
    }
  }
  return std::nullopt;
}

// Returns the position of the "<" of the first "</script" whose name ends properly. A "</scripts>"
// inside the text is passed over, and the search resumes two characters after each "</".
std::size_t find_end_tag(std::string_view html, std::size_t from) {
  for (std::size_t at = html.find("</", from); at != html.npos; at = html.find("</", at + 2)) {
    if (tag_starts_at(html, at + 2, "script")) {
      return at;
    }
  }
  return html.npos;
}

// CRLF loses its CR and a lone CR becomes LF. For example, "x\r\ny\r" becomes "x\ny\n", which is
// the text the browser hashes.
std::string normalise_newlines(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      out.push_back(text[i]);
    } else if (i + 1 == text.size() || text[i + 1] != '\n') {
      out.push_back('\n');
    }
  }
  return out;
}

}  // namespace

std::vector<std::string_view> inline_scripts(std::string_view html) {
  std::vector<std::string_view> scripts;
  std::size_t at = html.find('<');
  while (at != html.npos) {
    // If a comment never closes, the scan stops, because everything after "<!--" is comment text.
    if (html.substr(at, 4) == "<!--") {
      const std::size_t comment_end = html.find("-->", at + 4);
      if (comment_end == html.npos) {
        break;
      }
      at = html.find('<', comment_end + 3);
      continue;
    }
    if (!tag_starts_at(html, at + 1, "script")) {
      at = html.find('<', at + 1);
      continue;
    }
    // Skips the "<" and the six letters of "script" so that attribute reading starts right after
    // the tag name.
    const std::optional<start_tag> tag = read_start_tag(html, at + 1 + 6);
    if (!tag) {
      break;
    }
    // The closing tag is searched for from the end of the start tag, so any text before it, even
    // text containing "<", belongs to the script.
    const std::size_t end_tag = find_end_tag(html, tag->end);
    if (end_tag == html.npos) {
      // A script with no end tag is dropped, and so is everything after it.
      break;
    }
    if (!tag->has_src) {
      // The view points into html, so it stays valid only as long as the caller's buffer does.
      scripts.push_back(html.substr(tag->end, end_tag - tag->end));
    }
    at = html.find('<', end_tag + 2);
  }
  return scripts;
}

std::vector<std::string> inline_script_hashes(std::string_view html) {
  std::vector<std::string> hashes;
  for (const std::string_view script : inline_scripts(html)) {
    // One hash per inline script, in document order.
    hashes.push_back(sha256_hash_source(normalise_newlines(script)));
  }
  return hashes;
}

}  // namespace fernholt::embedder
