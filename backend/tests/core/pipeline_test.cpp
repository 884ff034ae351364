/*
 * Tests the pipeline that wraps a router. It passes handlers its own request id in place of the
 * client's, adds CORS headers for an allowed origin, turns a throwing handler or an unsafe reply
 * header into a generic 500, and lets unknown routes answer 404 with CORS headers. safe_header
 * decides which header names and values are acceptable.
 */
#include "http/pipeline.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace fernholt::http {
namespace {

// Returns a header's value, or empty when absent, so a missing header and an empty one compare the
// same.
std::string header(const response& answer, std::string_view name) {
  const auto found = answer.headers.find(name);
  return found == answer.headers.end() ? "" : found->second;
}

struct fixture : testing::Test {
  fixture() {
    // Echoes the X-Request-Id the handler sees, which shows whether the pipeline replaced the
    // client's value.
    routes.add("GET", "/echo-id", [](request& incoming) {
      return response::text(200, std::string(incoming.header("X-Request-Id").value_or("")),
                            "text/plain");
    });
    routes.add("GET", "/throws", [](request&) -> response {
      throw std::runtime_error("password=hunter2 leaked from a driver");
    });
    routes.add("GET", "/splits", [](request&) {
      response answer = response::empty(303);
      // The value carries CR LF followed by a second header line, which would add a cookie if
      // written out as is.
      answer.headers.emplace("Location", "/x\r\nSet-Cookie: stolen=1");
      return answer;
    });
  }
  router routes;
  pipeline front{routes, cors_policy({"http://localhost:5173"})};

  // Every request carries an allowed Origin and a client-chosen X-Request-Id, and is handled with
  // the id "abc-000001", so tests can tell the two ids apart.
  response get(std::string path) {
    request incoming;
    incoming.method = "GET";
    incoming.path = std::move(path);
    incoming.headers.emplace("Origin", "http://localhost:5173");
    incoming.headers.emplace("X-Request-Id", "chosen-by-client");
    return front.handle(incoming, "abc-000001");
  }
};

TEST_F(fixture, hands_the_request_id_to_handlers_and_replies_with_it) {
  const response answer = get("/echo-id");
  // The client's "chosen-by-client" is overwritten: the handler and the reply header both carry
  // the id passed to handle.
  EXPECT_EQ(answer.body, "abc-000001");
  EXPECT_EQ(header(answer, "X-Request-Id"), "abc-000001");
  EXPECT_EQ(header(answer, "Access-Control-Allow-Origin"), "http://localhost:5173");
}

TEST_F(fixture, turns_a_throwing_handler_into_a_generic_500) {
  const response answer = get("/throws");
  EXPECT_EQ(answer.status, 500U);
  // The exception text stays out of the body, and the error reply still gets the CORS header.
  EXPECT_EQ(answer.body.find("hunter2"), std::string::npos);
  EXPECT_EQ(header(answer, "Access-Control-Allow-Origin"), "http://localhost:5173");
}

TEST_F(fixture, refuses_a_reply_whose_header_would_split_the_response) {
  const response answer = get("/splits");
  EXPECT_EQ(answer.status, 500U);
  // The whole reply is replaced, so the unsafe Location header does not survive in any form.
  EXPECT_EQ(header(answer, "Location"), "");
}

TEST_F(fixture, passes_unknown_routes_through_with_cors_headers) {
  const response answer = get("/nowhere");
  EXPECT_EQ(answer.status, 404U);
  EXPECT_EQ(header(answer, "Access-Control-Allow-Origin"), "http://localhost:5173");
}

TEST(safe_header, accepts_tokens_and_refuses_line_breaks) {
  struct header_case {
    std::string name;
    std::string value;
    bool safe;
  };
  // Tabs inside values are allowed; CR, LF and NUL are not. Names must be non-empty, with no space
  // or colon. The NUL case is built with an explicit length because a plain literal would end at
  // the NUL.
  for (const header_case& each :
       std::vector<header_case>{{"Content-Range", "0-9/10", true},
                                {"X-Odd", "tab\tinside is fine", true},
                                {"Location", "/a\nb", false},
                                {"Location", "/a\rb", false},
                                {"Location", std::string("/a\0b", 4), false},
                                {"Bad Name", "x", false},
                                {"Bad:Name", "x", false},
                                {"", "x", false}}) {
    EXPECT_EQ(safe_header(each.name, each.value), each.safe) << each.name << ": " << each.value;
  }
}

}  // namespace
}  // namespace fernholt::http
