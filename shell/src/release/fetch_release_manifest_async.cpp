#include "release/fetch_release_manifest_async.h"

#include <glib.h>

#include <exception>
#include <memory>
#include <utility>

#include "release/fetch_release_manifest.h"

namespace fernholt::release {
namespace {

// Room for the scheduled check and a manual one to overlap; threads exist only while requests are
// in flight beyond what idle threads can take.
constexpr gint pool_threads = 4;

using answer_callback = std::function<void(result<std::string>)>;

struct job {
  std::string url;
  answer_callback done;
};

struct delivery {
  answer_callback done;
  result<std::string> answer;
};

gboolean deliver(gpointer data) noexcept {
  auto* handover = static_cast<delivery*>(data);
  handover->done(std::move(handover->answer));
  return G_SOURCE_REMOVE;
}

void discard(gpointer data) noexcept { delete static_cast<delivery*>(data); }

result<std::string> fetch_without_throwing(const std::string& url) noexcept {
  try {
    return fetch_release_manifest(url, release_manifest_limit);
  } catch (const std::exception& failure) {
    return error{failure.what()};
  } catch (...) {
    return error{"fetch_release_manifest: unexpected failure"};
  }
}

void run(gpointer data, gpointer /*pool_data*/) noexcept {
  const std::unique_ptr<job> task(static_cast<job*>(data));
  auto* handover = new delivery{std::move(task->done), fetch_without_throwing(task->url)};
  g_main_context_invoke_full(g_main_context_default(), G_PRIORITY_DEFAULT, &deliver, handover,
                             &discard);
}

GThreadPool* worker_pool() {
  // Kept for the life of the process. A shared pool cannot fail to be made: its threads are
  // started only when work arrives.
  static GThreadPool* const pool = g_thread_pool_new(&run, nullptr, pool_threads, FALSE, nullptr);
  return pool;
}

}  // namespace

void fetch_release_manifest_async(std::string url, answer_callback done) {
  // GLib queues the job even when it cannot start a new thread for it; a running or later thread
  // takes it, so the return value carries nothing to act on.
  g_thread_pool_push(worker_pool(), new job{std::move(url), std::move(done)}, nullptr);
}

}  // namespace fernholt::release
