/*
 * Tests fetch_release_manifest_async against a local HTTP server and a refusing port: the call
 * returns at once, every answer, success or failure, arrives through the default main loop on the
 * test's thread, and several fetches overlap. fetch_all starts the fetches, then spins the loop
 * until all have answered or five seconds have passed, and reports how long starting and answering
 * took.
 */
#include "release/fetch_release_manifest_async.h"

#include <gio/gio.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "local_http_server.h"
#include "outcome.h"
#include "refusing_port.h"

namespace fernholt::release {
namespace {

using namespace std::chrono_literals;
using fixtures::http_peer;
using fixtures::http_response;
using fixtures::local_http_server;
using fixtures::outcome;
using fixtures::refusing_port;

// One answer as fetch_all records it: its printed outcome and whether it arrived on the test
// thread inside a dispatch of the default main context.
struct delivery {
  std::string outcome;
  bool on_main_loop;
};

// Shared with the callbacks, so that a late answer after a failed test still lands somewhere valid.
struct deliveries {
  // Set before any fetch starts; the callbacks compare the received count against it.
  std::size_t expected = 0;
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  std::vector<delivery> received;
  // Taken when the struct is made on the test thread, so it names the thread the callbacks must
  // run on.
  std::thread::id main_thread = std::this_thread::get_id();

  deliveries() = default;
  ~deliveries() { g_main_loop_unref(loop); }
  deliveries(const deliveries&) = delete;
  deliveries& operator=(const deliveries&) = delete;
};

struct fetch_round {
  std::vector<delivery> received;
  std::chrono::steady_clock::duration starting;  // how long the calls themselves took
  std::chrono::steady_clock::duration answering;
};

// Starts one asynchronous fetch per address, then runs the default main loop until every one has
// answered, or a guard time has passed.
fetch_round fetch_all(const std::vector<std::string>& urls) {
  auto state = std::make_shared<deliveries>();
  state->expected = urls.size();
  const auto started = std::chrono::steady_clock::now();
  for (const auto& url : urls) {
    fetch_release_manifest_async(url, [state](result<std::string> answer) {
      state->received.push_back(
          {outcome(answer), std::this_thread::get_id() == state->main_thread &&
                                g_main_context_is_owner(g_main_context_default()) &&
                                g_main_depth() > 0});
      // Equality quits the loop exactly when the last expected answer arrives; a later stray
      // answer does not quit it again.
      if (state->received.size() == state->expected) {
        g_main_loop_quit(state->loop);
      }
    });
  }
  const auto called = std::chrono::steady_clock::now();
  // The guard ends the run if some fetch never answers, and the test then fails on the count.
  const guint guard = g_timeout_add_seconds(
      5,
      [](gpointer loop) {
        g_main_loop_quit(static_cast<GMainLoop*>(loop));
        return G_SOURCE_REMOVE;
      },
      state->loop);
  g_main_loop_run(state->loop);
  // The guard removes itself when it fires, so it is removed here only when the answers ended the
  // loop; removing a source id that is already gone makes GLib warn.
  if (state->received.size() == state->expected) {
    g_source_remove(guard);
  }
  // Starting covers only the calls themselves; answering runs from their return to the end of the
  // loop.
  return {state->received, called - started, std::chrono::steady_clock::now() - called};
}

// With a 200 ms pause in the server, an answer given inside the call would push starting past 100
// ms, and an answer outside the loop would clear on_main_loop.
TEST(fetch_release_manifest_async, AnswersOnTheMainLoopAfterReturning) {
  const local_http_server server([](http_peer& peer) {
    peer.pause(200ms);
    peer.send(http_response(200, R"({"releases":[]})"));
  });
  const auto round = fetch_all({server.url()});
  ASSERT_EQ(round.received.size(), 1U);
  EXPECT_EQ(round.received[0].outcome, R"(body: {"releases":[]})");
  EXPECT_TRUE(round.received[0].on_main_loop);
  EXPECT_LT(round.starting, 100ms);
}

TEST(fetch_release_manifest_async, FailuresAreAnsweredOnTheMainLoopToo) {
  const refusing_port port;
  const local_http_server server([](http_peer& peer) { peer.send(http_response(404, "")); });
  const auto round = fetch_all({port.url(), server.url()});
  ASSERT_EQ(round.received.size(), 2U);
  std::vector<std::string> outcomes;
  for (const auto& answer : round.received) {
    EXPECT_TRUE(answer.on_main_loop);
    outcomes.push_back(answer.outcome);
  }
  // The two failures may arrive in either order, so they are matched unordered.
  EXPECT_THAT(outcomes, ::testing::UnorderedElementsAre(::testing::HasSubstr("Connection refused"),
                                                        "error: releases.json: HTTP 404"));
}

// Three fetches each waiting 400 ms finish in under 800 ms only if they run at the same time; the
// server gives each connection its own thread.
TEST(fetch_release_manifest_async, CallsInFlightRunSideBySide) {
  constexpr auto answer_delay = 400ms;
  const local_http_server server([&](http_peer& peer) {
    peer.pause(answer_delay);
    peer.send(http_response(200, "{}"));
  });
  const auto round = fetch_all({server.url(), server.url(), server.url()});
  ASSERT_EQ(round.received.size(), 3U);
  for (const auto& answer : round.received) {
    EXPECT_EQ(answer.outcome, "body: {}");
  }
  // One after another they would need three delays.
  EXPECT_LT(round.answering, 2 * answer_delay);
}

}  // namespace
}  // namespace fernholt::release
