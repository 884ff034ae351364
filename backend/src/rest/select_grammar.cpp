/*
 * Parses the select parameter by recursive descent over a text_cursor. A list is comma-separated
 * items; an item is `*`, a column (optional alias, JSON path, cast), or an embed. An embed's
 * modifiers and parenthesised child list recurse back into list with the depth raised by one. Each
 * failure names what was expected at the cursor's column. Casts are mapped to fixed SQL type
 * names, and control characters are refused in names and hints.
 */
#include "rest/select_grammar.h"

#include <array>
#include <utility>

#include "rest/errors.h"
#include "rest/json_path.h"
#include "rest/text_cursor.h"

namespace fernholt::rest {
namespace {

// An embed in a list at depth d needs d + 1 ≤ 8, with the top list at depth 0. Eight nested embeds
// therefore pass and a ninth is refused.
constexpr std::size_t max_depth = 8;
// These characters end an unquoted name. `.`, `-` and `>` are not among them, so a JSON path such
// as data->a is read whole and split later.
constexpr std::string_view name_stops = ",:()!\"";

// The casts a select list may ask for, and the SQL each one becomes. Only these texts reach the
// statement; the request's spelling never does.
std::string_view cast_type(std::string_view requested) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 24> casts = {{
      {"text", "text"},
      {"varchar", "varchar"},
      {"int", "integer"},
      {"integer", "integer"},
      {"int2", "smallint"},
      {"smallint", "smallint"},
      {"int4", "integer"},
      {"int8", "bigint"},
      {"bigint", "bigint"},
      {"numeric", "numeric"},
      {"decimal", "numeric"},
      {"real", "real"},
      {"float4", "real"},
      {"float8", "double precision"},
      {"bool", "boolean"},
      {"boolean", "boolean"},
      {"json", "json"},
      {"jsonb", "jsonb"},
      {"uuid", "uuid"},
      {"date", "date"},
      {"time", "time"},
      {"timestamp", "timestamp"},
      {"timestamptz", "timestamptz"},
      {"interval", "interval"},
  }};
  // Linear search of the fixed table. An unknown name yields an empty view, which item reports as
  // 42704.
  for (const auto& [name, sql] : casts) {
    if (name == requested) return sql;
  }
  return {};
}

bool printable(std::string_view text) {
  // Bytes 0x00 to 0x1F and 0x7F are refused. Bytes from 0x80 up pass, so UTF-8 names are accepted.
  for (char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  }
  return true;
}

class select_parser {
 public:
  explicit select_parser(std::string_view text) : in_(text) {}

  result<std::vector<select_item>, api_error> run() {
    auto items = list(0);
    if (!items) return items;
    // list stops at the first item not followed by a comma. Anything left over, such as a stray
    // `)` at the top level, is reported here.
    if (!in_.done()) return fail("\",\" or end of input");
    return items;
  }

 private:
  api_error fail(std::string_view expecting) const {
    return grammar_error("select parameter", in_.text(), in_.column(),
                         in_.unexpected() + " expecting " + std::string(expecting));
  }

  result<std::vector<select_item>, api_error> list(std::size_t depth) {
    std::vector<select_item> items;
    // Empty input, or `(` directly followed by `)`, gives an empty list rather than an error.
    if (in_.done() || in_.peek() == ')') return items;
    do {
      auto next = item(depth);
      if (!next) return next.failure();
      items.push_back(std::move(next).value());
    } while (in_.take(','));
    return items;
  }

  result<std::string, api_error> name() {
    std::string out;
    if (in_.peek() == '"') {
      if (!in_.take_quoted(out)) return fail("closing quote");
    } else {
      out = std::string(in_.take_until(name_stops));
    }
    // An empty quoted name fails here as well as an empty bare one.
    if (out.empty()) return fail("field name (* or [a..z0..9_$])");
    if (!printable(out)) return fail("printable characters");
    return out;
  }

  result<select_item, api_error> item(std::size_t depth) {
    select_item made;
    // `*` takes no alias, cast or modifiers; whatever follows must be a comma or the end of its
    // list.
    if (in_.take('*')) {
      made.what = select_item::kind::all_columns;
      return made;
    }
    made.spread = in_.take("...");
    auto first = name();
    if (!first) return first.failure();
    made.name = std::move(first).value();
    // A spread takes no alias, and its name must be followed by modifiers or its child list.
    if (made.spread) {
      if (in_.peek() != '!' && in_.peek() != '(') return fail("\"(\"");
      return embed(std::move(made), depth);
    }
    // A single colon introduces an alias; a double colon is a cast, handled further down. For
    // w:author(...) the alias is w and the target is author.
    if (in_.peek() == ':' && in_.peek(1) != ':') {
      in_.take(':');
      made.alias = std::move(made.name);
      auto target = name();
      if (!target) return target.failure();
      made.name = std::move(target).value();
    }
    if (in_.peek() == '!' || in_.peek() == '(') return embed(std::move(made), depth);
    // Only columns reach this point, so embed names are never split. split_json_path separates the
    // column from its arrows.
    auto reached = split_json_path(made.name);
    if (!reached) return fail(reached.failure());
    made.name = std::move(reached.value().column);
    made.path = std::move(reached.value().path);
    if (in_.take("::")) {
      // The cast runs to the next comma or `)`, and only the mapped text is kept, so ::int8
      // becomes bigint.
      const std::string_view requested = in_.take_until(",)");
      made.cast = std::string(cast_type(requested));
      if (made.cast.empty()) {
        return rest_error(400, "42704", "type \"" + std::string(requested) + "\" does not exist");
      }
    }
    return made;
  }

  result<select_item, api_error> embed(select_item made, std::size_t depth) {
    made.what = select_item::kind::embed;
    // Modifiers repeat. inner and left may both appear, and the last one wins: !left!inner gives
    // an inner embed. A second hint, an empty one, or one with control characters fails.
    while (in_.take('!')) {
      const std::string modifier(in_.take_until("!(,)"));
      if (modifier == "inner") {
        made.inner = true;
      } else if (modifier == "left") {
        made.inner = false;
      } else if (!modifier.empty() && made.hint.empty() && printable(modifier)) {
        made.hint = modifier;
      } else {
        return fail("a relationship hint, \"inner\" or \"left\"");
      }
    }
    // Checked after the modifiers and before the child list is read, so the error points at the
    // `(` that would open the too-deep level.
    if (depth + 1 > max_depth) return fail("fewer nested embeddings");
    if (!in_.take('(')) return fail("\"(\"");
    auto children = list(depth + 1);
    if (!children) return children.failure();
    made.children = std::move(children).value();
    if (!in_.take(')')) return fail("\",\" or \")\"");
    return made;
  }

  text_cursor in_;
};

}  // namespace

result<std::vector<select_item>, api_error> parse_select(std::string_view text) {
  return select_parser(text).run();
}

}  // namespace fernholt::rest
