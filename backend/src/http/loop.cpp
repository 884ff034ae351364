#include "http/loop.h"

#include <unistd.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>
#include <memory>
#include <unordered_map>

namespace fernholt::http {
namespace net = boost::asio;
namespace {

// The loop this thread runs, and the descriptors it watches for their owners. It watches a
// duplicate of each: the owner (libpq, say) may close its own when the peer goes away, and the
// duplicate keeps the socket, and the loop's registration of it, valid until forgotten.
struct thread_loop {
  net::io_context* loop = nullptr;
  net::thread_pool* lengthy = nullptr;
  std::unordered_map<int, std::unique_ptr<net::posix::stream_descriptor>> watched;
};

thread_local thread_loop current;

}  // namespace

bool after_current_events(std::function<void()> task) {
  if (current.loop == nullptr) return false;
  net::post(*current.loop, std::move(task));
  return true;
}

bool when_ready(int descriptor, bool writing, std::function<void()> ready) {
  if (current.loop == nullptr) return false;
  auto& watcher = current.watched[descriptor];
  if (!watcher) {
    const int duplicate = ::dup(descriptor);
    if (duplicate < 0) {
      current.watched.erase(descriptor);
      return false;
    }
    watcher = std::make_unique<net::posix::stream_descriptor>(*current.loop, duplicate);
  }
  watcher->async_wait(writing ? net::posix::stream_descriptor::wait_write
                              : net::posix::stream_descriptor::wait_read,
                      [ready = std::move(ready)](const boost::system::error_code& failure) {
                        // Forgotten: the descriptor's owner has moved on.
                        if (failure != net::error::operation_aborted) ready();
                      });
  return true;
}

void forget_descriptor(int descriptor) {
  const auto found = current.watched.find(descriptor);
  if (found == current.watched.end()) return;
  boost::system::error_code ignored;
  found->second->close(ignored);  // cancels its waits
  current.watched.erase(found);
}

bool on_event_loop() { return current.loop != nullptr; }

response continue_lengthy(std::function<response()> rest) {
  if (current.loop == nullptr || current.lengthy == nullptr) return rest();
  auto later = std::make_shared<later_reply>();
  net::post(*current.lengthy, [later, rest = std::move(rest), &loop = *current.loop] {
    // Made here, delivered on the loop: a later_reply belongs to one thread.
    auto made = std::make_shared<later_reply>();
    made->deliver_made(rest);
    net::post(loop, [later, made] {
      made->then([later](response answer) {
        if (!answer.later) return later->deliver(std::move(answer));
        answer.later->then([later](response late) { later->deliver(std::move(late)); });
      });
    });
  });
  return response::pending(std::move(later));
}

void bind_loop(net::io_context& loop, net::thread_pool& lengthy) {
  current.loop = &loop;
  current.lengthy = &lengthy;
}

}  // namespace fernholt::http
