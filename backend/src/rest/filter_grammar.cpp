/*
 * Parses the query parameters for filters, logic trees, ordering, counts and name lists into their
 * structures. Any mismatch becomes a PGRST100 grammar error naming the column where reading
 * stopped and what was expected there. operation_parser reads the `[not.]op[(modifier)].value`
 * part after a column and works on a cursor it does not own. parse_filter uses it at top level,
 * where the value is the rest of the text; logic_parser uses it inside trees, where a value ends
 * at `,` or `)`.
 */
#include "rest/filter_grammar.h"

#include <array>
#include <cctype>
#include <charconv>
#include <utility>

#include "rest/errors.h"
#include "rest/json_path.h"
#include "rest/text_cursor.h"

namespace fernholt::rest {
namespace {

// items() fails at depth 8, so the outer list plus seven nested and(...)/or(...) levels are
// accepted.
constexpr std::size_t max_depth = 8;
constexpr std::string_view operators_expected =
    "operator (eq, neq, gt, gte, lt, lte, like, ilike, is, in, cs, cd, ov, sl, sr, nxl, nxr, adj, "
    "match, imatch, isdistinct, fts, plfts, phfts, wfts)";

// Exact, case-sensitive lookup; on a miss, op is left unchanged.
bool find_operator(std::string_view name, filter_op& op) {
  static constexpr std::array<std::pair<std::string_view, filter_op>, 25> operators = {{
      {"eq", filter_op::eq},
      {"neq", filter_op::neq},
      {"gt", filter_op::gt},
      {"gte", filter_op::gte},
      {"lt", filter_op::lt},
      {"lte", filter_op::lte},
      {"like", filter_op::like},
      {"ilike", filter_op::ilike},
      {"is", filter_op::is},
      {"in", filter_op::in},
      {"cs", filter_op::cs},
      {"cd", filter_op::cd},
      {"ov", filter_op::ov},
      {"sl", filter_op::sl},
      {"sr", filter_op::sr},
      {"nxl", filter_op::nxl},
      {"nxr", filter_op::nxr},
      {"adj", filter_op::adj},
      {"match", filter_op::match},
      {"imatch", filter_op::imatch},
      {"isdistinct", filter_op::isdistinct},
      {"fts", filter_op::fts},
      {"plfts", filter_op::plfts},
      {"phfts", filter_op::phfts},
      {"wfts", filter_op::wfts},
  }};
  for (const auto& [known, value] : operators) {
    if (known == name) {
      op = value;
      return true;
    }
  }
  return false;
}

bool full_text(filter_op op) {
  return op == filter_op::fts || op == filter_op::plfts || op == filter_op::phfts ||
         op == filter_op::wfts;
}

// The operators that compare with one value at a time, and so can compare with any or all of an
// array's.
bool quantifiable(filter_op op) {
  switch (op) {
    case filter_op::eq:
    case filter_op::gt:
    case filter_op::gte:
    case filter_op::lt:
    case filter_op::lte:
    case filter_op::like:
    case filter_op::ilike:
    case filter_op::match:
    case filter_op::imatch:
      return true;
    default:
      return false;
  }
}

// A text search configuration is a plain name; it is bound as a value all the same.
bool is_configuration(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '_') return false;
  }
  return true;
}

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool is_value(std::string_view text) {
  static constexpr std::array<std::string_view, 5> values = {"null", "not_null", "true", "false",
                                                             "unknown"};
  for (auto known : values) {
    if (known == text) return true;
  }
  return false;
}

// Reads `[not.]op.value` after the column; shared by top-level filters and logic trees.
class operation_parser {
 public:
  operation_parser(text_cursor& in, std::string_view what, bool in_tree)
      : in_(in), what_(what), in_tree_(in_tree) {}

  api_error fail(std::string_view expecting) const {
    return grammar_error(what_, in_.text(), in_.column(),
                         in_.unexpected() + " expecting " + std::string(expecting));
  }

  result<nothing, api_error> read(filter& into) {
    // not. is taken before the operator name, so `not.eq.5` is negated, while `eq.not.5` has the
    // value "not.5".
    into.negated = in_.take("not.");
    // The name stops at `.`, `(`, `,` or `)`, so a modifier such as `(any)` is left for the check
    // below.
    const std::string_view name = in_.take_until(".(,)");
    if (!find_operator(name, into.op)) return fail(operators_expected);
    if (in_.peek() == '(') {
      auto argument = modifier(into);
      if (!argument) return argument;
    }
    if (!in_.take('.')) return fail("\".\"");
    // in always takes a parenthesised list, even at top level: `in.(1,2)` gives the values 1 and
    // 2.
    if (into.op == filter_op::in) return list(into.values);
    if (into.op == filter_op::is) {
      // At top level the value is the rest of the text; in a tree it ends at the next `,` or `)`.
      // Lowercasing makes `is.NULL` valid and stores "null".
      into.value = lower(in_tree_ ? in_.take_until(",)") : in_.take_rest());
      if (!is_value(into.value)) return fail("null, not_null, true, false or unknown");
      return nothing{};
    }
    // At top level the whole rest is one value, commas included: `eq.a,b` gives "a,b".
    into.value = in_tree_ ? element() : std::string(in_.take_rest());
    return nothing{};
  }

 private:
  // `(english)` after a full-text operator, `(any)` or `(all)` after one that can be quantified.
  result<nothing, api_error> modifier(filter& into) {
    // The '(' is known to be next. The argument stops at the same characters as an operator name,
    // so `fts(en.x)` fails at the ')' check.
    in_.take('(');
    const std::string_view argument = in_.take_until(".(,)");
    if (full_text(into.op)) {
      if (!is_configuration(argument)) return fail("text search configuration");
      into.language = std::string(argument);
    } else if (quantifiable(into.op) && (argument == "any" || argument == "all")) {
      into.quantified = argument == "any" ? quantifier::any : quantifier::all;
    } else {
      // A modifier on an operator that takes none, as in `neq(any)`, reports that a "." was
      // expected.
      return fail(quantifiable(into.op) ? "\"any\" or \"all\"" : "\".\"");
    }
    if (!in_.take(')')) return fail("\")\"");
    return nothing{};
  }

  // A value inside a list or tree: double-quoted when it holds `,` or `)`, an array literal `{...}`
  // whose commas are its own, else up to the next `,` or `)`. Text that only starts like a quoted
  // value or an array (nothing closes it, or more follows) is read as plain text, as the client
  // sends values with a lone quote in them.
  std::string element() {
    if (in_.peek() == '{') {
      // Tried on a copy of the cursor. The copy is committed only when the literal ends the
      // element; otherwise in_ stays where it was.
      text_cursor attempt = in_;
      const std::string_view literal = attempt.take_until("}");
      if (attempt.take('}') && (attempt.done() || attempt.peek() == ',' || attempt.peek() == ')')) {
        in_ = attempt;
        // take_until leaves the closing brace unread, so it is added back, and `{1,2}` is kept
        // whole with its own comma.
        return std::string(literal) + "}";
      }
    }
    if (in_.peek() == '"') {
      text_cursor attempt = in_;
      std::string value;
      if (attempt.take_quoted(value) &&
          (attempt.done() || attempt.peek() == ',' || attempt.peek() == ')')) {
        in_ = attempt;
        return value;
      }
    }
    // Fallback for anything else, including text such as `"ab` that only starts like a quoted
    // value.
    return std::string(in_.take_until(",)"));
  }

  result<nothing, api_error> list(std::vector<std::string>& values) {
    if (!in_.take('(')) return fail("\"(\"");
    // `()` is an empty list, not a list holding one empty value.
    if (in_.take(')')) return nothing{};
    do {
      // A value may be empty: `(a,,b)` gives "a", "", and "b".
      values.push_back(element());
    } while (in_.take(','));
    if (!in_.take(')')) return fail("\",\" or \")\"");
    return nothing{};
  }

  text_cursor& in_;
  std::string_view what_;
  bool in_tree_;
};

class logic_parser {
 public:
  // in_ is declared before operation_, so it is built first and the reference operation_ keeps to
  // it is valid. Both then advance the same position.
  explicit logic_parser(std::string_view text) : in_(text), operation_(in_, "logic tree", true) {}

  result<filter, api_error> run(bool any, bool negated) {
    filter tree;
    tree.what = any ? filter::kind::any : filter::kind::all;
    tree.negated = negated;
    // The tree's kind and negation come in as arguments, so the text must begin with its '('.
    if (!in_.take('(')) return operation_.fail("\"(\"");
    auto read = items(tree, 0);
    if (!read) return read.failure();
    if (!in_.done()) return operation_.fail("end of input");
    return tree;
  }

 private:
  // The items of one list, whose "(" is already taken, up to and including its ")".
  result<nothing, api_error> items(filter& tree, std::size_t depth) {
    if (depth >= max_depth) return operation_.fail("fewer nested trees");
    do {
      filter child;
      // not. inside a tree only negates a nested tree. A negated condition puts not after its
      // column, as in `a.not.eq.1`.
      const bool negated = in_.take("not.");
      // next_is only looks ahead; the prefix is taken on the next line once its kind is known.
      const bool any = in_.next_is("or(");
      if (any || in_.next_is("and(")) {
        in_.take(any ? "or(" : "and(");
        child.what = any ? filter::kind::any : filter::kind::all;
        child.negated = negated;
        auto nested = items(child, depth + 1);
        if (!nested) return nested;
      } else {
        if (negated) return operation_.fail("\"and(\" or \"or(\"");
        // The column ends at '.', ',', '(' or ')'; an empty one, as in `(,a.eq.1)`, fails.
        child.column = std::string(in_.take_until(".,()"));
        if (child.column.empty()) return operation_.fail("field name");
        if (!in_.take('.')) return operation_.fail("\".\"");
        auto read = operation_.read(child);
        if (!read) return read;
      }
      tree.children.push_back(std::move(child));
    } while (in_.take(','));
    if (!in_.take(')')) return operation_.fail("\",\" or \")\"");
    return nothing{};
  }

  text_cursor in_;
  operation_parser operation_;
};

}  // namespace

// At top level the column comes from the parameter's name, so the text starts with the operator.
result<filter, api_error> parse_filter(std::string_view column, std::string_view text) {
  text_cursor in(text);
  operation_parser operation(in, "filter", false);
  filter made;
  made.column = std::string(column);
  auto read = operation.read(made);
  if (!read) return read.failure();
  // Anything left after the value, for example `in.(1,2)x`, is an error.
  if (!in.done()) return operation.fail("end of input");
  return made;
}

result<filter, api_error> parse_logic(std::string_view text, bool any, bool negated) {
  return logic_parser(text).run(any, negated);
}

// Each term is a column, optionally quoted and then split into column and JSON path, followed by
// any number of `.asc`, `.desc`, `.nullsfirst` or `.nullslast`. A later word overrides an earlier
// one of the same kind. Example: `name.desc.nullslast,id` gives two terms.
result<std::vector<order_term>, api_error> parse_order(std::string_view text) {
  text_cursor in(text);
  const auto fail = [&](std::string_view expecting) {
    return grammar_error("order", text, in.column(),
                         in.unexpected() + " expecting " + std::string(expecting));
  };
  std::vector<order_term> terms;
  do {
    order_term term;
    if (in.peek() == '"') {
      if (!in.take_quoted(term.column)) return fail("closing quote");
    } else {
      // An unquoted name stops at '.', which then starts the direction words, so a name containing
      // a dot needs quotes.
      term.column = std::string(in.take_until(".,"));
    }
    if (term.column.empty()) return fail("field name");
    auto reached = split_json_path(term.column);
    if (!reached) return fail(reached.failure());
    term.column = std::move(reached.value().column);
    term.path = std::move(reached.value().path);
    while (in.take('.')) {
      const std::string_view word = in.take_until(".,");
      if (word == "asc" || word == "desc") {
        term.descending = word == "desc";
      } else if (word == "nullsfirst" || word == "nullslast") {
        term.placement = word == "nullsfirst" ? order_term::nulls::first : order_term::nulls::last;
      } else {
        return fail("\"asc\", \"desc\", \"nullsfirst\" or \"nullslast\"");
      }
    }
    terms.push_back(std::move(term));
  } while (in.take(','));
  if (!in.done()) return fail("\",\" or end of input");
  return terms;
}

result<std::int64_t, api_error> parse_count(std::string_view parameter, std::string_view text) {
  std::int64_t value = 0;
  // A leading '-' parses but is rejected by value < 0. A '+', spaces, or values beyond int64 fail
  // inside from_chars. The error always points at column 1.
  const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (problem != std::errc() || end != text.data() + text.size() || value < 0 || text.empty()) {
    return grammar_error(std::string(parameter) + " parameter", text, 1,
                         "expecting a non-negative integer");
  }
  return value;
}

result<std::vector<std::string>, api_error> parse_name_list(std::string_view parameter,
                                                            std::string_view text) {
  // Names are separated by commas, with spaces around them skipped, and a quoted name may hold
  // commas or spaces. Example: ` a , "b c"` gives a and b c.
  text_cursor in(text);
  std::vector<std::string> names;
  do {
    std::string name;
    while (in.take(' ')) {
    }
    if (in.peek() == '"') {
      if (!in.take_quoted(name)) {
        return grammar_error(std::string(parameter) + " parameter", text, in.column(),
                             "expecting closing quote");
      }
    } else {
      name = std::string(in.take_until(", "));
    }
    while (in.take(' ')) {
    }
    // An empty name, as in `a,,b` or after a trailing comma, is an error.
    if (name.empty()) {
      return grammar_error(std::string(parameter) + " parameter", text, in.column(),
                           in.unexpected() + " expecting field name");
    }
    names.push_back(std::move(name));
  } while (in.take(','));
  if (!in.done()) {
    return grammar_error(std::string(parameter) + " parameter", text, in.column(),
                         in.unexpected() + " expecting \",\" or end of input");
  }
  return names;
}

}  // namespace fernholt::rest
