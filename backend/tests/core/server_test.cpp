/*
 * Runs the real server on a free loopback port and drives it byte by byte with raw_client. The
 * tests cover keep-alive and pipelining, size limits answered by a refusal and a close, HEAD and
 * 100-continue, a graceful stop with a grace period, and moving lengthy work off the thread that
 * serves connections. The fixture's handler echoes the parsed request and its id as JSON. The
 * refusal hook stamps each refusal reply with the method and path the server had parsed.
 */
#include "http/server.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <map>
#include <mutex>
#include <thread>

#include "http/loop.h"
#include "raw_client.h"

namespace fernholt::http {
namespace {

using testing_support::raw_client;
using testing_support::raw_response;

// Small limits keep oversized requests cheap to build. One filler header holding header_limit
// letters already exceeds the head limit by itself.
constexpr std::size_t header_limit = 4096;
constexpr std::size_t body_limit = 1024;

// Looks up a lower-cased header name and returns empty when it is missing.
std::string header_of(const raw_response& answer, const std::string& name) {
  const auto found = answer.headers.find(name);
  return found == answer.headers.end() ? "" : found->second;
}

struct server_fixture : testing::Test {
  // Port 0 asks the system for a free port, which the tests read back through port().
  server_fixture() {
    server_options options;
    options.port = 0;
    options.worker_threads = 4;
    options.max_header_bytes = header_limit;
    options.max_body_bytes = body_limit;
    server_handlers calls;
    // Echoes method, path, raw query, body, peer address and request id as JSON. It first sleeps
    // slow_ms on "/slow", so the stop tests have a request in flight.
    calls.respond = [this](request& incoming, std::string_view id) {
      if (incoming.path == "/slow") {
        std::this_thread::sleep_for(std::chrono::milliseconds(slow_ms.load()));
      }
      return response::json(200, {{"method", incoming.method},
                                  {"path", incoming.path},
                                  {"query", incoming.raw_query},
                                  {"body", incoming.body},
                                  {"from", incoming.remote_address},
                                  {"id", std::string(id)}});
    };
    // Refused requests never reach respond. This hook adds X-Finished with the method and path
    // parsed before the refusal, such as "[GET /]".
    calls.finish_refusal = [](const request& incoming, response& answer) {
      answer.headers.emplace("X-Finished", "[" + incoming.method + " " + incoming.path + "]");
    };
    result<std::unique_ptr<server>> started = server::start(options, calls);
    EXPECT_TRUE(started) << started.error_message();
    running = std::move(started).value();
  }

  nlohmann::json body_of(const std::optional<raw_response>& answer) {
    return answer ? nlohmann::json::parse(answer->body) : nlohmann::json();
  }

  // Atomic because a test may change it while the handler reads it on a server thread.
  std::atomic<int> slow_ms{300};
  std::unique_ptr<server> running;
};

TEST_F(server_fixture, keeps_the_connection_for_several_requests) {
  raw_client client(running->port());
  ASSERT_TRUE(client.connected());
  // Two requests in one write: the second, with its five-byte body, must be parsed from the bytes
  // left after the first.
  client.send(
      "GET /a?x=1 HTTP/1.1\r\nHost: t\r\n\r\nPOST /b HTTP/1.1\r\nHost: t\r\n"
      "Content-Length: 5\r\n\r\nhello");
  const auto first = client.receive();
  const auto second = client.receive();
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->status, 200U);
  EXPECT_EQ(body_of(first)["path"], "/a");
  EXPECT_EQ(body_of(first)["query"], "x=1");
  EXPECT_EQ(body_of(first)["from"], "127.0.0.1");
  EXPECT_EQ(body_of(second)["method"], "POST");
  EXPECT_EQ(body_of(second)["body"], "hello");
  // Each request gets its own id, even on the same connection.
  EXPECT_NE(body_of(first)["id"], body_of(second)["id"]);
  EXPECT_EQ(header_of(*first, "connection").find("close"), std::string::npos);
  EXPECT_FALSE(header_of(*first, "date").empty());

  // Asking for close ends the connection right after this reply, which closed_by_server confirms.
  client.send("GET /c HTTP/1.1\r\nHost: t\r\nConnection: close\r\n\r\n");
  const auto last = client.receive();
  ASSERT_TRUE(last);
  EXPECT_EQ(body_of(last)["path"], "/c");
  EXPECT_TRUE(client.closed_by_server());
}

TEST_F(server_fixture, refuses_oversized_heads_and_bodies_then_closes) {
  struct limit_case {
    std::string what;
    std::string request;
    unsigned status;
    std::string finished;  // what the refusal hook saw of the request
  };
  // The filler line alone is header_limit letters plus its name and line end, so the head is over
  // the limit with no other header.
  const std::string big_header = "X-Filler: " + std::string(header_limit, 'a') + "\r\n";
  // Chunk sizes are hex. The 0x400 chunk is 1024 bytes, exactly body_limit, and the 0x10 chunk
  // brings the total to 1040. The limit is crossed only when the chunks are added up.
  const std::string chunked_body = "400\r\n" + std::string(0x400, 'b') + "\r\n" + "10\r\n" +
                                   std::string(0x10, 'c') + "\r\n0\r\n\r\n";
  // In the malformed case, "Host t" lacks its colon. The refusal hook still sees the request line
  // as "[GET /]". Every case expects the refusal status, Connection: close and the server closing
  // the socket.
  for (const limit_case& each : std::vector<limit_case>{
           {"head", "GET / HTTP/1.1\r\nHost: t\r\n" + big_header + "\r\n", 431, "[GET /]"},
           {"declared body",
            "POST / HTTP/1.1\r\nHost: t\r\nContent-Length: " + std::to_string(body_limit + 1) +
                "\r\n\r\n" + std::string(body_limit + 1, 'b'),
            413, "[POST /]"},
           {"chunked body",
            "POST / HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: chunked\r\n\r\n" + chunked_body, 413,
            "[POST /]"},
           {"malformed", "GET / HTTP/1.1\r\nHost t\r\n\r\n", 400, "[GET /]"}}) {
    raw_client client(running->port());
    client.send(each.request);
    const auto answer = client.receive();
    ASSERT_TRUE(answer) << each.what;
    EXPECT_EQ(answer->status, each.status) << each.what;
    EXPECT_EQ(header_of(*answer, "x-finished"), each.finished) << each.what;
    EXPECT_EQ(header_of(*answer, "connection"), "close") << each.what;
    EXPECT_TRUE(client.closed_by_server()) << each.what;
  }
}

// A body of exactly body_limit bytes is accepted, so the limit is inclusive: 1024 passes where
// 1025 was refused.
TEST_F(server_fixture, accepts_a_body_at_the_limit) {
  raw_client client(running->port());
  client.send("PUT / HTTP/1.1\r\nHost: t\r\nContent-Length: " + std::to_string(body_limit) +
              "\r\n\r\n" + std::string(body_limit, 'b'));
  const auto answer = client.receive();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 200U);
}

TEST_F(server_fixture, answers_head_with_the_length_but_no_body) {
  raw_client client(running->port());
  client.send("HEAD /h HTTP/1.1\r\nHost: t\r\n\r\nGET /after HTTP/1.1\r\nHost: t\r\n\r\n");
  // The HEAD reply is read with head_only because its Content-Length is non-zero yet no body
  // follows. Stray body bytes would make the next receive misparse the reply to "/after".
  const auto head = client.receive(true);
  ASSERT_TRUE(head);
  EXPECT_GT(std::stoul(header_of(*head, "content-length")), 0U);
  const auto after = client.receive();
  ASSERT_TRUE(after) << "no stray body bytes between the two replies";
  EXPECT_EQ(body_of(after)["path"], "/after");
}

TEST_F(server_fixture, says_continue_to_a_client_that_waits_for_it) {
  raw_client client(running->port());
  // The head is sent on its own. The interim 100 reply must come before the client sends "abc",
  // and the final reply follows.
  client.send("POST /e HTTP/1.1\r\nHost: t\r\nExpect: 100-continue\r\nContent-Length: 3\r\n\r\n");
  const auto interim = client.receive();
  ASSERT_TRUE(interim);
  EXPECT_EQ(interim->status, 100U);
  client.send("abc");
  const auto answer = client.receive();
  ASSERT_TRUE(answer);
  EXPECT_EQ(body_of(answer)["body"], "abc");
}

TEST_F(server_fixture, stop_lets_a_request_in_flight_finish_and_closes_idle_connections) {
  raw_client idle(running->port());
  idle.send("GET /warm HTTP/1.1\r\nHost: t\r\n\r\n");
  ASSERT_TRUE(idle.receive());

  raw_client busy(running->port());
  busy.send("GET /slow HTTP/1.1\r\nHost: t\r\n\r\n");
  // The pause lets the server start the slow request before stop begins.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const unsigned short port = running->port();
  // stop runs on another thread because it blocks until in-flight requests finish or the five
  // seconds pass.
  auto stopped =
      std::async(std::launch::async, [&] { return running->stop(std::chrono::seconds(5)); });

  const auto answer = busy.receive();
  ASSERT_TRUE(answer);
  EXPECT_EQ(body_of(answer)["path"], "/slow");
  // The in-flight reply is still delivered but marked close. stop reports true because it finished
  // within the grace period, and the idle keep-alive connection is closed.
  EXPECT_EQ(header_of(*answer, "connection"), "close");
  EXPECT_TRUE(stopped.get());
  EXPECT_TRUE(idle.closed_by_server());
  // After stop, a new connection either fails outright or gets no answer.
  raw_client late(port);
  EXPECT_FALSE(late.connected() && late.send("GET / HTTP/1.1\r\nHost: t\r\n\r\n") &&
               late.receive());
}

TEST_F(server_fixture, stop_gives_up_waiting_after_the_grace_period) {
  // The handler now sleeps 1500 ms, longer than the 200 ms grace. stop must therefore report
  // false, and the one-second bound shows it returns without waiting for the handler.
  slow_ms = 1500;
  raw_client busy(running->port());
  busy.send("GET /slow HTTP/1.1\r\nHost: t\r\n\r\n");
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const auto before = std::chrono::steady_clock::now();
  EXPECT_FALSE(running->stop(std::chrono::milliseconds(200)));
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(1000));
}

// One thread serves every connection here: a lengthy request must not hold up the others, and a
// quick one is answered on that thread.
TEST(server, runs_lengthy_requests_apart_from_the_connections_thread) {
  // With a single worker thread, a lengthy request running on it would block the quick ones, so
  // the server is expected to run it elsewhere.
  server_options options;
  options.port = 0;
  options.worker_threads = 1;
  std::mutex seen_mutex;
  // Thread ids are recorded under a mutex because respond runs on more than one thread.
  std::map<std::string, std::thread::id> seen;
  server_handlers calls;
  calls.respond = [&](request& incoming, std::string_view) {
    {
      std::lock_guard lock(seen_mutex);
      seen[incoming.path] = std::this_thread::get_id();
    }
    if (incoming.path == "/lengthy") std::this_thread::sleep_for(std::chrono::seconds(2));
    return response::empty(204);
  };
  // Only "/lengthy" is marked lengthy. Its handler sleeps 2 s, yet the quick reply must arrive
  // within 1.5 s of being sent.
  calls.lengthy = [](const request& incoming) { return incoming.path == "/lengthy"; };
  auto started = server::start(options, calls);
  ASSERT_TRUE(started);
  const auto port = started.value()->port();

  raw_client lengthy(port);
  raw_client quick(port);
  ASSERT_TRUE(lengthy.connected() && quick.connected());
  lengthy.send("GET /lengthy HTTP/1.1\r\nHost: t\r\n\r\n");
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const auto before = std::chrono::steady_clock::now();
  quick.send("GET /quick HTTP/1.1\r\nHost: t\r\n\r\n");
  const auto quick_answer = quick.receive();
  ASSERT_TRUE(quick_answer);
  EXPECT_EQ(quick_answer->status, 204U);
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(1500));
  quick.send("GET /quick-again HTTP/1.1\r\nHost: t\r\n\r\n");
  ASSERT_TRUE(quick.receive());
  const auto lengthy_answer = lengthy.receive();
  ASSERT_TRUE(lengthy_answer);
  EXPECT_EQ(lengthy_answer->status, 204U);

  std::lock_guard lock(seen_mutex);
  // Both quick requests ran on the same thread, and that thread differs from the one that ran
  // "/lengthy".
  EXPECT_EQ(seen["/quick"], seen["/quick-again"]);
  EXPECT_NE(seen["/quick"], seen["/lengthy"]);
}

TEST(server, continues_a_quick_request_on_the_lengthy_pool_without_holding_up_its_loop) {
  server_options options;
  options.port = 0;
  options.worker_threads = 1;
  std::mutex seen_mutex;
  std::map<std::string, std::thread::id> seen;
  const auto note = [&](const std::string& where) {
    std::lock_guard lock(seen_mutex);
    seen[where] = std::this_thread::get_id();
  };
  server_handlers calls;
  calls.respond = [&](request& incoming, std::string_view) {
    note(incoming.path);
    if (incoming.path != "/continued") return response::empty(204);
    // The first part of "/continued" runs on the connection thread, seen as the same id as
    // "/quick". The callable handed to continue_lengthy runs on another thread, and its response
    // becomes the reply.
    return continue_lengthy([&note] {
      note("rest of /continued");
      std::this_thread::sleep_for(std::chrono::seconds(1));
      return response::json(200, {{"continued", true}});
    });
  };
  auto started = server::start(options, calls);
  ASSERT_TRUE(started);
  const auto port = started.value()->port();

  raw_client continued(port);
  raw_client quick(port);
  ASSERT_TRUE(continued.connected() && quick.connected());
  continued.send("GET /continued HTTP/1.1\r\nHost: t\r\n\r\n");
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const auto before = std::chrono::steady_clock::now();
  quick.send("GET /quick HTTP/1.1\r\nHost: t\r\n\r\n");
  ASSERT_TRUE(quick.receive());
  // The quick reply arrives well before the one-second sleep ends, so the continued work did not
  // hold up the connection thread.
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(800));
  const auto answer = continued.receive();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 200U);
  EXPECT_EQ(nlohmann::json::parse(answer->body), nlohmann::json({{"continued", true}}));

  std::lock_guard lock(seen_mutex);
  EXPECT_EQ(seen["/continued"], seen["/quick"]);
  EXPECT_NE(seen["rest of /continued"], seen["/quick"]);
}

// Binding a port that is already in use makes start fail with a message naming the address and
// port. With no address set, that address is 127.0.0.1.
TEST(server, reports_an_address_it_cannot_bind) {
  server_options options;
  options.port = 0;
  server_handlers calls;
  calls.respond = [](request&, std::string_view) { return response::empty(204); };
  auto first = server::start(options, calls);
  ASSERT_TRUE(first);
  options.port = first.value()->port();
  const auto second = server::start(options, calls);
  ASSERT_FALSE(second);
  EXPECT_NE(
      second.error_message().find("cannot listen on 127.0.0.1:" + std::to_string(options.port)),
      std::string::npos)
      << second.error_message();
}

}  // namespace
}  // namespace fernholt::http
