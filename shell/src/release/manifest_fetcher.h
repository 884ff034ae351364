#pragma once

#include <chrono>
#include <functional>
#include <set>
#include <string>

#include "common/result.h"

namespace fernholt::release {

// The total time a release check may take, from connecting to the last byte of the body.
inline constexpr std::chrono::milliseconds release_manifest_limit{10000};

using manifest_answer = std::function<void(result<std::string>)>;

// GETs of the release manifest, run by libsoup on the main context of the thread that starts them
// (the shell's main thread): one request takes no thread of its own, and its answer arrives where
// the page's reply is sent.
class manifest_fetcher {
 public:
  manifest_fetcher(std::string url, std::chrono::milliseconds limit);
  // Cancels the fetches still in flight (as `cancel_all`).
  ~manifest_fetcher();
  manifest_fetcher(const manifest_fetcher&) = delete;
  manifest_fetcher& operator=(const manifest_fetcher&) = delete;

  // Sends one GET with `accept: application/json` and returns at once. `done` is called exactly
  // once, later, on this thread's main context: with the body as text (invalid UTF-8 replaced by
  // U+FFFD), or with an error text: libsoup's own for a transport failure, a time-out once `limit`
  // has passed however slowly the server answers, fixed ones for an unsuccessful status and for a
  // declared length too large for a manifest. Fetches in flight together share nothing. `done`
  // must not throw: it runs inside the main loop's dispatch, where an exception ends the process.
  void fetch(manifest_answer done);

  // Ends every fetch in flight; each answers GIO's cancellation text on a coming iteration of the
  // main context. The shell calls this as it quits, so no request outlives the page that asked.
  void cancel_all();

 private:
  class request;

  std::string url_;
  std::chrono::milliseconds limit_;
  std::set<request*> in_flight_;
};

}  // namespace fernholt::release
