#pragma once

namespace fernholt::app {

// SIGINT and SIGTERM are taken off every thread (call this before any thread starts) and read
// synchronously by wait_for_stop_signal, so a stop never interrupts a handler half-way.
// SIGPIPE is ignored: a client that goes away is an error value, not the end of the process.
void block_stop_signals();

// Waits for SIGINT or SIGTERM and answers its number.
int wait_for_stop_signal();

}  // namespace fernholt::app
