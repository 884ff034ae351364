#pragma once

#include <functional>

#include "http/message.h"

namespace boost::asio {
class io_context;
class thread_pool;
}  // namespace boost::asio

namespace fernholt::http {

// Work that a handler leaves for the event loop of its own thread, to run once the events that
// loop is handling now have been handled: requests that arrived together can then share one trip
// to the database. False when the thread runs no event loop (a pool thread for lengthy requests,
// a test); the caller then does the work itself.
bool after_current_events(std::function<void()> task);

// Calls `ready` on this thread's event loop once the descriptor can be read from (or written to,
// with `writing`); false when the thread runs no event loop (or has no descriptor to spare). The
// descriptor stays the caller's; forget_descriptor ends the watch when the caller is done with it.
bool when_ready(int descriptor, bool writing, std::function<void()> ready);
void forget_descriptor(int descriptor);

// Whether this thread runs an event loop: a handler here holds up every other connection of the
// loop while it waits.
bool on_event_loop();

// For a quick request that finds, once begun, that it must wait after all (for a cache to load,
// say): `rest` runs on the pool for lengthy requests, and its reply comes back through this
// thread's loop, so the loop's other connections go on meanwhile. Where no loop runs (a lengthy
// request's thread, a test), `rest` runs at once.
response continue_lengthy(std::function<response()> rest);

// Makes `loop` this thread's event loop for the functions above, and `lengthy` the pool that
// continue_lengthy hands work to; each loop thread of the server calls it once before it runs the
// loop.
void bind_loop(boost::asio::io_context& loop, boost::asio::thread_pool& lengthy);

}  // namespace fernholt::http
