#pragma once

#include <functional>

namespace boost::asio {
class io_context;
}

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

// Makes `loop` this thread's event loop for the functions above; each loop thread of the server
// calls it once before it runs the loop.
void bind_loop(boost::asio::io_context& loop);

}  // namespace fernholt::http
