/*
 * Runs build_app_context on a joined pthread and hands the result back through a job record on the
 * caller's stack. That record stays valid because the caller waits for the thread before
 * returning.
 */
#include "app/build_thread.h"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>

#include "build_settings.h"

namespace fernholt::app {
namespace {

// 8 × 1024 × 1024 = 8,388,608 bytes.
constexpr std::size_t build_thread_stack = 8u * 1024u * 1024u;

struct build_job {
  std::optional<result<app_context>> outcome;
};

void* run_build(void* job) {
  // Named from inside, so the name is in place before any work runs, however soon it ends.
  pthread_setname_np(pthread_self(), "context-build");
  auto* build = static_cast<build_job*>(job);
  try {
    build->outcome =
        build_app_context({settings::product_name, settings::version, settings::application_id,
                           settings::shell_origin, &serving::embedded_files(),
                           serving::policy_origins_from_settings()});
  } catch (const std::exception& failure) {
    // An exception becomes an error result, so the outcome is set however the build ends.
    build->outcome = result<app_context>(error{failure.what()});
  }
  return nullptr;
}

}  // namespace

result<app_context> build_app_context_on_build_thread() {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, build_thread_stack);
  build_job job;
  pthread_t thread;
  const int created = pthread_create(&thread, &attributes, run_build, &job);
  pthread_attr_destroy(&attributes);
  // Failing to create the thread is not returned as a result: the process aborts.
  if (created != 0) {
    std::fputs("fernholt-desktop: unable to create thread with 8MiB stack\n", stderr);
    std::abort();
  }
  pthread_join(thread, nullptr);
  // Only reached if the thread returned without setting the outcome.
  if (!job.outcome) return error{"the build thread ended without a context"};
  return std::move(*job.outcome);
}

}  // namespace fernholt::app
