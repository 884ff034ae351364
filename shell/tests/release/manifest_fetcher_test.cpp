/*
 * Runs the manifest fetcher against a local HTTP server and checks each answer as one "body: …" or
 * "error: …" string from fetch_once. One parameterized suite sends canned responses and compares
 * the answers. A second suite runs scripted servers that stall or trickle, and it also bounds how
 * long each fetch took. The remaining tests check the recorded request, a port that refuses
 * connections, and URLs that are not absolute http(s).
 */
#include "release/manifest_fetcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "answer_log.h"
#include "local_http_server.h"
#include "refusing_port.h"

namespace fernholt::release {
namespace {

using namespace std::chrono_literals;
using fixtures::fetch_once;
using fixtures::http_peer;
using fixtures::http_response;
using fixtures::local_http_server;
using fixtures::refusing_port;

// This limit is far above what a loopback answer needs, so the response cases fail on content
// rather than on a slow machine; the deadline cases set their own 500 ms limits.
constexpr std::chrono::milliseconds generous_limit = 5s;

// Builds HTTP chunked coding: each piece is its hex length and CRLF, then its bytes and CRLF, and
// a zero chunk with an empty trailer ends the body. For "hello" with chunk_size 2 this gives
// "2\r\nhe\r\n2\r\nll\r\n1\r\no\r\n0\r\n\r\n", and an empty body gives only the terminator.
std::string chunked(const std::string& body, std::size_t chunk_size) {
  std::string encoded;
  for (std::size_t at = 0; at < body.size(); at += chunk_size) {
    const std::string chunk = body.substr(at, chunk_size);
    char size_line[32];
    std::snprintf(size_line, sizeof size_line, "%zx\r\n", chunk.size());
    encoded += size_line + chunk + "\r\n";
  }
  return encoded + "0\r\n\r\n";
}

struct answer_case {
  std::string name;
  std::string response;
  std::string expected;
};

std::vector<answer_case> answer_cases() {
  const std::string manifest =
      R"({"releases":[{"version":"5.2.0","artifacts":[{"platform":"linux",)"
      R"("url":"https://downloads.example/fernholt-5.2.0.AppImage","bytes":9}]}]})";
  // largest sits exactly on the 1048576-byte cap for a declared length, and beyond_largest grows
  // numbered lines to at least 1536 KiB. The last cases show the cap applies only to a declared
  // Content-Length: chunked and close-delimited bodies of that size arrive whole.
  const std::string largest(1048576, 'x');
  std::string beyond_largest;
  for (int line = 0; beyond_largest.size() < 1536 * 1024; ++line) {
    beyond_largest += "line " + std::to_string(line) + "\n";
  }
  return {
      {"JsonBody", http_response(200, manifest), "body: " + manifest},
      {"LastSuccessfulStatus", http_response(299, "{}"), "body: {}"},
      {"NoContent", "HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n", "body: "},
      {"NotFound", http_response(404, "missing"), "error: releases.json: HTTP 404"},
      {"Unavailable", http_response(503, "later"), "error: releases.json: HTTP 503"},
      {"RedirectWithoutTarget", http_response(300, ""), "error: releases.json: HTTP 300"},
      {"LargestPlausibleLength", http_response(200, largest), "body: " + largest},
      {"InvalidUtf8Replaced", http_response(200, "{\"v\":\"\xff\xfe\"}"),
       "body: {\"v\":\"\xef\xbf\xbd\xef\xbf\xbd\"}"},
      {"ChunkedBeyondLargestLength",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n" +
           chunked(beyond_largest, 65536),
       "body: " + beyond_largest},
      {"BodyEndsWithConnection", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + beyond_largest,
       "body: " + beyond_largest},
      {"BodyCutShort", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"releases\"",
       "error: Connection terminated unexpectedly"},
      {"BodyCutShortOfAClosingAnswer",
       "HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\n{\"releases\"",
       "error: Connection terminated unexpectedly"},
  };
}

// Failure output names the case only, instead of printing a multi-megabyte response.
void PrintTo(const answer_case& test, std::ostream* out) { *out << test.name; }

class fetch_answer_test : public ::testing::TestWithParam<answer_case> {};

TEST_P(fetch_answer_test, AnswersAsTheResponseDeserves) {
  const std::string response = GetParam().response;
  // response is declared before server, so it outlives the server's handler, which captures it by
  // reference.
  const local_http_server server([&](http_peer& peer) { peer.send(response); });
  EXPECT_EQ(fetch_once(server.url(), generous_limit), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Responses, fetch_answer_test, ::testing::ValuesIn(answer_cases()),
                         [](const auto& test) { return test.param.name; });

struct timing_case {
  std::string name;
  local_http_server::script script;
  std::chrono::milliseconds limit;
  std::string expected;
  std::chrono::milliseconds earliest;
  std::chrono::milliseconds latest;
};

// Sends one byte every 100 ms until pause or send returns false. Bytes keep arriving well inside
// the 500 ms limits below, so only a deadline on the whole fetch can end these cases in time; a
// timer that restarts on each read would not.
void trickle(http_peer& peer) {
  while (peer.pause(100ms) && peer.send("a")) {
  }
}

std::vector<timing_case> timing_cases() {
  return {
      // Nothing of the body ever comes, so only a decision from the headers can end this early.
      {"ImplausibleLengthRefusedFromHeaders",
       [](http_peer& peer) {
         peer.send("HTTP/1.1 200 OK\r\nContent-Length: 2000000\r\n\r\n");
         peer.stall();
       },
       generous_limit, "error: releases.json: 2000000 bytes is implausible for a manifest", 0ms,
       1s},
      {"OneByteOverLargestLength",
       [](http_peer& peer) {
         // This length is one byte above what LargestPlausibleLength accepts, so the cap is
         // inclusive.
         peer.send("HTTP/1.1 200 OK\r\nContent-Length: 1048577\r\n\r\n");
         peer.stall();
       },
       generous_limit, "error: releases.json: 1048577 bytes is implausible for a manifest", 0ms,
       1s},
      {"NeverAnswers", [](http_peer& peer) { peer.stall(); }, 500ms,
       "error: Request timed out after 500 ms", 500ms, 1500ms},
      {"TricklesHeaders",
       [](http_peer& peer) {
         // The header line is never finished, so the limit has to work while the head is still
         // being read.
         peer.send("HTTP/1.1 200 OK\r\nX-Padding: ");
         trickle(peer);
       },
       500ms, "error: Request timed out after 500 ms", 500ms, 1500ms},
      {"TricklesBodyWithoutLength",
       [](http_peer& peer) {
         // With no length and Connection: close, the body runs until the server closes, and
         // trickle never closes it.
         peer.send("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
         trickle(peer);
       },
       500ms, "error: Request timed out after 500 ms", 500ms, 1500ms},
      {"TricklesDeclaredBody",
       [](http_peer& peer) {
         peer.send("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n");
         trickle(peer);
       },
       500ms, "error: Request timed out after 500 ms", 500ms, 1500ms},
  };
}

void PrintTo(const timing_case& test, std::ostream* out) { *out << test.name; }

class fetch_timing_test : public ::testing::TestWithParam<timing_case> {};

// The window [earliest, latest) checks that the fetch did not give up before its limit and did not
// run far past it; for NeverAnswers that window is 500 ms to 1500 ms.
TEST_P(fetch_timing_test, EndsWhenItShould) {
  const local_http_server server(GetParam().script);
  const auto started = std::chrono::steady_clock::now();
  const auto answer = fetch_once(server.url(), GetParam().limit);
  const auto elapsed = std::chrono::steady_clock::now() - started;
  EXPECT_EQ(answer, GetParam().expected);
  EXPECT_GE(elapsed, GetParam().earliest);
  EXPECT_LT(elapsed, GetParam().latest);
}

INSTANTIATE_TEST_SUITE_P(Servers, fetch_timing_test, ::testing::ValuesIn(timing_cases()),
                         [](const auto& test) { return test.param.name; });

// Collects every value of one header from a request head. name must be lowercase, because only the
// key is lowercased. Reading starts after the request line. It stops at the blank line, where
// line_end equals line_start, or when no CRLF is left. For "Accept: application/json" the key is
// "accept" and the value, after the colon and spaces, is "application/json".
std::vector<std::string> header_values(const std::string& head, const std::string& name) {
  std::vector<std::string> values;
  std::size_t line_start = head.find("\r\n") + 2;
  for (std::size_t line_end;
       (line_end = head.find("\r\n", line_start)) != std::string::npos && line_end > line_start;
       line_start = line_end + 2) {
    const std::string line = head.substr(line_start, line_end - line_start);
    const auto colon = line.find(':');
    std::string key = line.substr(0, colon);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (colon != std::string::npos && key == name) {
      values.push_back(line.substr(line.find_first_not_of(' ', colon + 1)));
    }
  }
  return values;
}

TEST(manifest_fetcher_request, IsOneGetThatAcceptsJson) {
  const local_http_server server([](http_peer& peer) { peer.send(http_response(200, "{}")); });
  ASSERT_EQ(fetch_once(server.url(), generous_limit), "body: {}");
  const auto requests = server.requests();
  // One fetch must put exactly one request on the wire, and that request must carry Accept once.
  ASSERT_EQ(requests.size(), 1U);
  EXPECT_THAT(requests[0], ::testing::StartsWith("GET /desktop/releases.json HTTP/1.1\r\n"));
  EXPECT_THAT(header_values(requests[0], "accept"), ::testing::ElementsAre("application/json"));
}

TEST(manifest_fetcher_transport, RefusedConnectionAnswersTheClientsText) {
  // The port is bound but not listening, so the connect fails; only the refusal text is checked,
  // because the client supplies the rest of the wording.
  const refusing_port port;
  EXPECT_THAT(fetch_once(port.url(), generous_limit),
              ::testing::AllOf(::testing::StartsWith("error: "),
                               ::testing::HasSubstr("Connection refused")));
}

TEST(manifest_fetcher_transport, UnusableAddressesAreRefusedWithAText) {
  // An ftp scheme, an https URL with an empty host and a file URL all get the same message naming
  // the URL; a relative reference gets a different message.
  for (const std::string url : {"ftp://127.0.0.1/desktop/releases.json", "https:///releases.json",
                                "file:///desktop/releases.json"}) {
    EXPECT_EQ(fetch_once(url, 1s), "error: Not an http(s) URL: " + url);
  }
  EXPECT_EQ(fetch_once("releases.json", 1s),
            "error: URI is not absolute, and no base URI was provided");
}

}  // namespace
}  // namespace fernholt::release
