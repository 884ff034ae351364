/*
 * Tests manifest_fetcher over its lifetime using answer_log and a local server: answers arrive
 * only through the default main loop, failures and timeouts are answered like successes, fetches
 * overlap, and cancelling or destroying the fetcher answers each fetch in flight exactly once.
 * After a first answer, several tests keep the loop running a while longer so a second answer for
 * the same fetch would be caught.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "answer_log.h"
#include "local_http_server.h"
#include "refusing_port.h"
#include "release/manifest_fetcher.h"

namespace fernholt::release {
namespace {

using namespace std::chrono_literals;
using fixtures::answer_log;
using fixtures::http_peer;
using fixtures::http_response;
using fixtures::local_http_server;
using fixtures::refusing_port;
using steady_clock = std::chrono::steady_clock;

// Long enough that only a stalled server or a deliberately short limit makes a fetch wait this
// long.
constexpr std::chrono::milliseconds generous_limit = 5s;
// Long enough for a stray second answer to show up after the first.
constexpr std::chrono::milliseconds linger = 500ms;

// The printed outcomes in order of arrival.
std::vector<std::string> outcomes(const answer_log& log) {
  std::vector<std::string> texts;
  for (const auto& answer : log.received()) {
    texts.push_back(answer.outcome);
  }
  return texts;
}

TEST(manifest_fetcher, AnswersOnTheMainLoopAfterReturning) {
  const local_http_server server([](http_peer& peer) {
    peer.pause(200ms);
    peer.send(http_response(200, R"({"releases":[]})"));
  });
  manifest_fetcher fetcher(server.url(), generous_limit);
  const auto log = answer_log::make();
  const auto started = steady_clock::now();
  fetcher.fetch(log->record());
  // An empty log right after fetch returns shows the answer is not delivered from inside the call.
  EXPECT_LT(steady_clock::now() - started, 100ms);
  EXPECT_TRUE(log->received().empty());
  log->wait_for(1, generous_limit);
  ASSERT_EQ(log->received().size(), 1U);
  EXPECT_EQ(log->received()[0].outcome, R"(body: {"releases":[]})");
  EXPECT_TRUE(log->received()[0].on_main_loop);
}

TEST(manifest_fetcher, FailuresAreAnsweredOnTheMainLoopToo) {
  const refusing_port port;
  const local_http_server server([](http_peer& peer) { peer.send(http_response(404, "")); });
  const auto log = answer_log::make();
  std::vector<std::unique_ptr<manifest_fetcher>> fetchers;
  // Each URL gets its own fetcher, held in the vector until the test ends so none is destroyed
  // while its fetch runs; the ftp address is answered with an error as not http(s).
  for (const std::string& url : {port.url(), server.url(), std::string("ftp://127.0.0.1/x")}) {
    fetchers.push_back(std::make_unique<manifest_fetcher>(url, generous_limit));
    fetchers.back()->fetch(log->record());
  }
  EXPECT_TRUE(log->received().empty());
  log->wait_for(3, generous_limit);
  for (const auto& answer : log->received()) {
    EXPECT_TRUE(answer.on_main_loop) << answer.outcome;
  }
  EXPECT_THAT(outcomes(*log),
              ::testing::UnorderedElementsAre(::testing::HasSubstr("Connection refused"),
                                              "error: releases.json: HTTP 404",
                                              "error: Not an http(s) URL: ftp://127.0.0.1/x"));
}

TEST(manifest_fetcher, CallsInFlightRunSideBySide) {
  constexpr auto answer_delay = 400ms;
  const local_http_server server([&](http_peer& peer) {
    peer.pause(answer_delay);
    peer.send(http_response(200, "{}"));
  });
  manifest_fetcher fetcher(server.url(), generous_limit);
  const auto log = answer_log::make();
  const auto started = steady_clock::now();
  for (int call = 0; call < 3; ++call) {
    fetcher.fetch(log->record());
  }
  log->wait_for(3, generous_limit);
  // All three answers are identical, so ElementsAre here checks only that exactly three arrived.
  EXPECT_THAT(outcomes(*log), ::testing::ElementsAre("body: {}", "body: {}", "body: {}"));
  // One after another they would need three delays.
  EXPECT_LT(steady_clock::now() - started, 2 * answer_delay);
}

TEST(manifest_fetcher, APassedDeadlineAnswersOnceWithATimeOut) {
  constexpr auto limit = 300ms;
  // stall never answers, so only the 300 ms limit can end the fetch; the answer must come at or
  // after the limit and within 700 ms beyond it, and lingering shows it came once.
  const local_http_server server([](http_peer& peer) { peer.stall(); });
  manifest_fetcher fetcher(server.url(), limit);
  const auto log = answer_log::make();
  const auto started = steady_clock::now();
  fetcher.fetch(log->record());
  log->wait_for(1, generous_limit);
  log->run_for(linger);
  ASSERT_THAT(outcomes(*log), ::testing::ElementsAre("error: Request timed out after 300 ms"));
  EXPECT_GE(log->received()[0].at - started, limit);
  EXPECT_LT(log->received()[0].at - started, limit + 700ms);
}

TEST(manifest_fetcher, CancelAllAnswersEveryFetchInFlightOnce) {
  const local_http_server server([](http_peer& peer) { peer.stall(); });
  manifest_fetcher fetcher(server.url(), generous_limit);
  const auto log = answer_log::make();
  fetcher.fetch(log->record());
  fetcher.fetch(log->record());
  // Running the loop for 200 ms first gives both requests time to reach the stalled server before
  // cancelling; each must then be answered on the main loop within 500 ms of cancel_all.
  log->run_for(200ms);
  ASSERT_TRUE(log->received().empty());
  const auto cancelled = steady_clock::now();
  fetcher.cancel_all();
  log->wait_for(2, generous_limit);
  log->run_for(linger);
  EXPECT_THAT(outcomes(*log), ::testing::ElementsAre("error: Operation was cancelled",
                                                     "error: Operation was cancelled"));
  for (const auto& answer : log->received()) {
    EXPECT_TRUE(answer.on_main_loop);
    EXPECT_LT(answer.at - cancelled, 500ms);
  }
}

TEST(manifest_fetcher, DestroyingTheFetcherEndsItsFetches) {
  const local_http_server server([](http_peer& peer) { peer.stall(); });
  auto fetcher = std::make_unique<manifest_fetcher>(server.url(), generous_limit);
  const auto log = answer_log::make();
  fetcher->fetch(log->record());
  log->run_for(200ms);
  // Resetting the pointer destroys the fetcher mid-request; its callback still answers once, into
  // the log it holds.
  fetcher.reset();
  log->wait_for(1, generous_limit);
  log->run_for(linger);
  EXPECT_THAT(outcomes(*log), ::testing::ElementsAre("error: Operation was cancelled"));
}

TEST(manifest_fetcher, FetchesAgainAfterCancelling) {
  const local_http_server server([](http_peer& peer) { peer.send(http_response(200, "{}")); });
  manifest_fetcher fetcher(server.url(), generous_limit);
  const auto log = answer_log::make();
  // cancel_all with nothing in flight must not stop a later fetch from working.
  fetcher.cancel_all();
  fetcher.fetch(log->record());
  log->wait_for(1, generous_limit);
  EXPECT_THAT(outcomes(*log), ::testing::ElementsAre("body: {}"));
}

}  // namespace
}  // namespace fernholt::release
