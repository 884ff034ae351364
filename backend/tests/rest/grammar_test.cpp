/*
 * Checks the query grammar by parsing name/value pairs with parse_table_query and comparing a
 * one-line rendering of the result, or the error it returns. The render overloads turn select
 * items, filters and whole queries into compact text. Quoted names come out bare, filter values
 * come out in double quotes without escaping, and each query level is tagged with its path. As a
 * result the rendering is only for comparison and cannot be parsed back. Accepted cases compare
 * that text exactly. Refused cases check the status, the error code and a fragment of the message.
 */
#include <gtest/gtest.h>

#include <string>

#include "rest/query_grammar.h"

namespace fernholt::rest {
namespace {

// The array is indexed by filter_op's underlying value, so its order has to follow the declaration
// order of filter_op; a new operator needs its name added at the matching position.
const char* op_name(filter_op op) {
  static const char* names[] = {"eq",     "neq",        "gt",  "gte",   "lt",    "lte",  "like",
                                "ilike",  "is",         "in",  "cs",    "cd",    "ov",   "match",
                                "imatch", "isdistinct", "fts", "plfts", "phfts", "wfts", "sl",
                                "sr",     "nxl",        "nxr", "adj"};
  return names[static_cast<int>(op)];
}

// Declared ahead because rendering an embedded select item recurses into its children list, and
// the list overload in turn renders each item.
std::string render(const std::vector<select_item>& items);

// Renders the parts in a fixed order: spread mark, then alias, name, JSON path steps, and either a
// cast for a plain column or a hint, inner mark and parenthesised children for an embed. A left
// join hint has no field here, so "passports!left(origin)" renders as "passports(origin)".
std::string render(const select_item& item) {
  if (item.what == select_item::kind::all_columns) return "*";
  std::string out = item.spread ? "..." : "";
  out += item.alias.empty() ? "" : item.alias + ":";
  out += item.name;
  for (const auto& step : item.path) out += (step.as_text ? "->>" : "->") + step.key;
  if (item.what == select_item::kind::column) {
    return item.cast.empty() ? out : out + "::" + item.cast;
  }
  if (!item.hint.empty()) out += "!" + item.hint;
  if (item.inner) out += "!inner";
  return out + "(" + render(item.children) + ")";
}

std::string render(const std::vector<select_item>& items) {
  std::string out;
  for (const auto& item : items) out += (out.empty() ? "" : ",") + render(item);
  return out;
}

// Renders a negated node as "not." followed by the rest. A tree renders as or(...) or and(...)
// around its children. A condition renders as op[language][any|all](column,"value"), and an in
// filter lists its values between brackets joined by "|", so eq on id with 5 becomes eq(id,"5").
std::string render(const filter& wanted) {
  std::string out = wanted.negated ? "not." : "";
  if (wanted.what != filter::kind::condition) {
    out += wanted.what == filter::kind::any ? "or(" : "and(";
    for (std::size_t i = 0; i < wanted.children.size(); ++i) {
      out += (i == 0 ? "" : ",") + render(wanted.children[i]);
    }
    return out + ")";
  }
  out += op_name(wanted.op);
  if (!wanted.language.empty()) out += "[" + wanted.language + "]";
  if (wanted.quantified != quantifier::none) {
    out += wanted.quantified == quantifier::any ? "[any]" : "[all]";
  }
  out += "(" + wanted.column + ",";
  if (wanted.op != filter_op::in) return out + "\"" + wanted.value + "\")";
  out += "[";
  for (std::size_t i = 0; i < wanted.values.size(); ++i) {
    out += (i == 0 ? "" : "|") + wanted.values[i];
  }
  return out + "])";
}

// Every part of a parsed query in one line, levels by path.
std::string render(const table_query& query) {
  std::string out = "select=" + render(query.select);
  // Each level starts with its path in brackets, an empty path being the top level. Only the
  // levels the parser created are listed, which is why a query with no filters, order or slice
  // shows "select=*" and nothing more.
  for (const auto& [path, node] : query.nodes) {
    out += " [" + path + "]";
    for (const auto& wanted : node.filters) out += " " + render(wanted);
    for (const auto& term : node.order) {
      out += " order:" + term.column;
      for (const auto& step : term.path) out += (step.as_text ? "->>" : "->") + step.key;
      // Ascending is the default and adds nothing, so "a.asc.nullsfirst" renders as
      // "order:a.nullsfirst".
      out += term.descending ? ".desc" : "";
      if (term.placement == order_term::nulls::first) out += ".nullsfirst";
      if (term.placement == order_term::nulls::last) out += ".nullslast";
    }
    if (node.limit) out += " limit:" + std::to_string(*node.limit);
    if (node.offset) out += " offset:" + std::to_string(*node.offset);
  }
  // columns is optional and on_conflict is a list. Each name in either is followed by ";", so an
  // empty name would still show up.
  if (query.columns) {
    out += " columns:";
    for (const auto& name : *query.columns) out += name + ";";
  }
  if (!query.on_conflict.empty()) {
    out += " on_conflict:";
    for (const auto& name : query.on_conflict) out += name + ";";
  }
  return out;
}

// The query pairs are handed to the parser in this order; parsed is the exact render() text
// expected.
struct accepted_case {
  query_pairs query;
  std::string parsed;
};

class accepted_query : public ::testing::TestWithParam<accepted_case> {};

// ASSERT stops the test before value() is read on a failed parse, and the streamed error body is
// evaluated only when the assertion fails.
TEST_P(accepted_query, parses_to) {
  auto parsed = parse_table_query(GetParam().query);
  ASSERT_TRUE(parsed.ok()) << parsed.failure().body.dump();
  EXPECT_EQ(render(parsed.value()), GetParam().parsed);
}

// These cases fix parser behaviour the rendering makes visible. An absent select means "*", and an
// empty select gives an empty list. A cast such as int4 is normalised to integer. At the top level
// everything after the operator is the value, commas and quotes included. Inside a tree a value
// ends at "," or ")" unless it is quoted or inside braces. An "is" value is lowercased, and
// filters, order or limit prefixed with an alias path land on that level.
INSTANTIATE_TEST_SUITE_P(
    grammar, accepted_query,
    ::testing::Values(
        // select lists
        accepted_case{{}, "select=*"},
        accepted_case{{{"select", "id,display_name"}}, "select=id,display_name"},
        accepted_case{{{"select", "name:display_name,score:vitality_score::text"}},
                      "select=name:display_name,score:vitality_score::text"},
        accepted_case{{{"select", "v::int4"}}, "select=v::integer"},
        accepted_case{
            {{"select",
              "*,specimen:specimens_v4!notifications_specimen_id_fkey(image_url,display_name)"}},
            "select=*,specimen:specimens_v4!notifications_specimen_id_fkey(image_url,display_"
            "name)"},
        accepted_case{{{"select", "id,care_logs!inner(*),passports!left(origin)"}},
                      "select=id,care_logs!inner(*),passports(origin)"},
        accepted_case{{{"select", "a(b(c)),d()"}}, "select=a(b(c)),d()"},
        accepted_case{{{"select", "\"odd, name\",x:\"a:b\""}}, "select=odd, name,x:a:b"},
        accepted_case{{{"select", ""}}, "select="},
        accepted_case{{{"select", "id,...gardens!inner(name,*)"}},
                      "select=id,...gardens!inner(name,*)"},
        // JSON paths in select lists and order
        accepted_case{{{"select", "data->a->>b,x:data->0::text"}, {"order", "data->>c.desc"}},
                      "select=data->a->>b,x:data->0::text [] order:data->>c.desc"},
        // filters: the value after the operator is taken as it stands at the top level
        accepted_case{{{"id", "eq.5"}}, "select=* [] eq(id,\"5\")"},
        accepted_case{{{"name", "eq.a,b)\"c"}}, "select=* [] eq(name,\"a,b)\"c\")"},
        accepted_case{{{"name", "eq."}, {"v", "gte.1.5"}},
                      "select=* [] eq(name,\"\") gte(v,\"1.5\")"},
        accepted_case{{{"name", "not.ilike.*fern*"}}, "select=* [] not.ilike(name,\"*fern*\")"},
        accepted_case{{{"archived_at", "is.NULL"}, {"x", "not.is.null"}, {"y", "is.not_null"}},
                      "select=* [] is(archived_at,\"null\") not.is(x,\"null\") "
                      "is(y,\"not_null\")"},
        accepted_case{{{"id", "in.(1,2,3)"}}, "select=* [] in(id,[1|2|3])"},
        accepted_case{{{"id", "in.(\"a,b\",\"c\\\"d\",e f)"}}, "select=* [] in(id,[a,b|c\"d|e f])"},
        // A quote that does not close a quoted value is part of the value.
        accepted_case{{{"id", "in.(\"; drop,x)"}, {"or", "(a.eq.\"1,b.eq.\"2\"x)"}},
                      "select=* [] in(id,[\"; drop|x]) or(eq(a,\"\"1\"),eq(b,\"\"2\"x\"))"},
        accepted_case{{{"id", "in.()"}, {"id", "not.in.(x)"}},
                      "select=* [] in(id,[]) not.in(id,[x])"},
        accepted_case{{{"tags", "cs.{a,b}"}, {"x", "isdistinct.1"}, {"n", "match.^a"}},
                      "select=* [] cs(tags,\"{a,b}\") isdistinct(x,\"1\") match(n,\"^a\")"},
        // full-text search with and without a configuration, range operators, quantifiers
        accepted_case{{{"doc", "fts(english).fern & leaf"}, {"t", "not.wfts.\"a b\" -c"}},
                      "select=* [] fts[english](doc,\"fern & leaf\") not.wfts(t,\"\"a b\" -c\")"},
        accepted_case{{{"r", "sl.[1,5)"}, {"s", "adj.(5,10]"}, {"u", "nxr.[1,2]"}},
                      "select=* [] sl(r,\"[1,5)\") adj(s,\"(5,10]\") nxr(u,\"[1,2]\")"},
        accepted_case{{{"name", "like(any).{F*,*a}"}, {"n", "not.gt(all).{1,2}"}},
                      "select=* [] like[any](name,\"{F*,*a}\") not.gt[all](n,\"{1,2}\")"},
        // inside a tree an array literal keeps its commas
        accepted_case{{{"or", "(name.ilike(all).{*a*,*e*},tags.cs.{a,b},d.plfts(simple).x y)"}},
                      "select=* [] or(ilike[all](name,\"{*a*,*e*}\"),cs(tags,\"{a,b}\"),"
                      "plfts[simple](d,\"x y\"))"},
        accepted_case{{{"or", "(a.eq.{x,b.eq.y)"}}, "select=* [] or(eq(a,\"{x\"),eq(b,\"y\"))"},
        // logic trees: values end at "," or ")" unless quoted
        accepted_case{{{"or", "(a.eq.1,b.gt.2)"}}, "select=* [] or(eq(a,\"1\"),gt(b,\"2\"))"},
        accepted_case{{{"or", "(a.eq.1,and(b.gt.2,c.is.null))"}},
                      "select=* [] or(eq(a,\"1\"),and(gt(b,\"2\"),is(c,\"null\")))"},
        accepted_case{{{"not.and", "(a.eq.1,b.not.eq.2,not.or(c.eq.3,d.eq.4))"}},
                      "select=* [] not.and(eq(a,\"1\"),not.eq(b,\"2\"),not.or(eq(c,\"3\"),eq(d,"
                      "\"4\")))"},
        accepted_case{{{"and", "(name.eq.\"a,b)\",id.in.(1,\"2,3\"),t.eq.)"}},
                      "select=* [] and(eq(name,\"a,b)\"),in(id,[1|2,3]),eq(t,\"\"))"},
        // order, slices, embedded levels
        accepted_case{{{"order", "recorded_at.desc,id.desc"}},
                      "select=* [] order:recorded_at.desc order:id.desc"},
        accepted_case{{{"order", "a.asc.nullsfirst,b.nullslast,c.desc.nullslast"}},
                      "select=* [] order:a.nullsfirst order:b.nullslast order:c.desc.nullslast"},
        accepted_case{{{"limit", "20"}, {"offset", "40"}}, "select=* [] limit:20 offset:40"},
        accepted_case{
            {{"select", "*,specimen:specimens_v4(*)"},
             {"specimen.title", "eq.x"},
             {"specimen.order", "created_at.desc"},
             {"specimen.limit", "2"},
             {"specimen.or", "(a.eq.1)"}},
            "select=*,specimen:specimens_v4(*) [specimen] eq(title,\"x\") or(eq(a,\"1\")) "
            "order:created_at.desc limit:2"},
        // writes
        accepted_case{
            {{"columns", "\"user_id\",\"units\""}, {"on_conflict", "specimen_id, action"}},
            "select=* columns:user_id;units; on_conflict:specimen_id;action;"}));

// One rejected query, the error code it must give, and text that must occur somewhere in its
// message.
struct refused_case {
  query_pairs query;
  std::string code;
  std::string message;  // a fragment
};

class refused_query : public ::testing::TestWithParam<refused_case> {};

// Every refusal here must carry HTTP status 400. The message check is a substring search, so a
// case names only the fragment it depends on.
TEST_P(refused_query, answers_an_error) {
  auto parsed = parse_table_query(GetParam().query);
  ASSERT_FALSE(parsed.ok()) << render(parsed.value());
  EXPECT_EQ(parsed.failure().status, 400u);
  EXPECT_EQ(parsed.failure().body.at("code"), GetParam().code);
  EXPECT_NE(parsed.failure().body.at("message").get<std::string>().find(GetParam().message),
            std::string::npos)
      << parsed.failure().body.dump();
}

// Grammar errors give PGRST100 and name the parameter that failed. An unknown cast type gives
// 42704 instead, quoting the type text in full. Among the refusals are a doubled comma, unbalanced
// parentheses, an alias with nothing after it, two hints, nesting deeper than the accepted cases,
// a newline in an alias, a quantifier on neq or an unknown quantifier, an empty or quoted
// text-search configuration, trailing text after a list or tree, "not." before a column inside a
// tree, and a negative, exponent or empty limit/offset.
INSTANTIATE_TEST_SUITE_P(
    grammar, refused_query,
    ::testing::Values(
        refused_case{{{"select", "a,,b"}}, "PGRST100", "failed to parse select parameter (a,,b)"},
        refused_case{{{"select", "a(b"}}, "PGRST100", "(line 1, column 4)"},
        refused_case{{{"select", "a)"}}, "PGRST100", "select parameter"},
        refused_case{{{"select", "x:"}}, "PGRST100", "select parameter"},
        refused_case{{{"select", "a!b!c(*)"}}, "PGRST100", "select parameter"},
        refused_case{{{"select", "a(b(c(d(e(f(g(h(i(j))))))))"}}, "PGRST100", "select parameter"},
        refused_case{{{"select", std::string("bad\nalias:id")}}, "PGRST100", "select parameter"},
        refused_case{{{"select", "v::text; drop"}}, "42704", "type \"text; drop\" does not exist"},
        refused_case{{{"id", "5"}}, "PGRST100", "failed to parse filter (5)"},
        refused_case{{{"id", "eqx.5"}}, "PGRST100", "filter"},
        refused_case{{{"id", "neq(any).{a}"}}, "PGRST100", "filter"},
        refused_case{{{"id", "like(some).{a}"}}, "PGRST100", "filter (like(some).{a})"},
        refused_case{{{"id", "fts().x"}}, "PGRST100", "filter (fts().x)"},
        refused_case{{{"id", "fts('english').x"}}, "PGRST100", "filter (fts('english').x)"},
        refused_case{{{"id", "wfts(english.x"}}, "PGRST100", "filter"},
        refused_case{{{"id", "in.(1,2"}}, "PGRST100", "filter"},
        refused_case{{{"id", "in.(1)x"}}, "PGRST100", "filter"},
        refused_case{{{"id", "is.maybe"}}, "PGRST100", "filter"},
        refused_case{{{"or", "a.eq.1"}}, "PGRST100", "logic tree"},
        refused_case{{{"or", "(a.eq.1"}}, "PGRST100", "logic tree"},
        refused_case{{{"or", "()"}}, "PGRST100", "logic tree"},
        refused_case{{{"or", "(a.eq.1,)"}}, "PGRST100", "logic tree"},
        refused_case{{{"or", "(a.eq.1)x"}}, "PGRST100", "logic tree"},
        refused_case{{{"or", "(not.a.eq.1)"}}, "PGRST100", "logic tree"},
        refused_case{
            {{"or", "(or(or(or(or(or(or(or(or(a.eq.1)))))))))"}}, "PGRST100", "logic tree"},
        refused_case{{{"order", "a.up"}}, "PGRST100", "failed to parse order (a.up)"},
        refused_case{{{"order", "a,"}}, "PGRST100", "order"},
        refused_case{{{"order", "data->"}}, "PGRST100", "order"},
        refused_case{{{"select", "...name"}}, "PGRST100", "select parameter"},
        refused_case{{{"select", "data->>->a"}}, "PGRST100", "select parameter"},
        refused_case{{{"limit", "-1"}}, "PGRST100", "limit parameter"},
        refused_case{{{"offset", "1e3"}}, "PGRST100", "offset parameter"},
        refused_case{{{"limit", ""}}, "PGRST100", "limit parameter"},
        refused_case{{{"columns", "a,,b"}}, "PGRST100", "columns parameter"},
        refused_case{{{"on_conflict", "\"a"}}, "PGRST100", "on_conflict parameter"}));

}  // namespace
}  // namespace fernholt::rest
