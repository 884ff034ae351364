#pragma once

#include <functional>

namespace fernholt::http {

// Work that a handler leaves for the event loop of its own thread, to run once the events that
// loop is handling now have been handled: requests that arrived together can then share one trip
// to the database. False when the thread runs no event loop (a pool thread for lengthy requests,
// a test); the caller then does the work itself.
bool after_current_events(std::function<void()> task);

// Makes `post` the way this thread's event loop takes such work; each loop thread of the server
// calls it once before it runs.
void bind_loop(std::function<void(std::function<void()>)> post);

}  // namespace fernholt::http
