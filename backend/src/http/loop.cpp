#include "http/loop.h"

namespace fernholt::http {
namespace {

thread_local std::function<void(std::function<void()>)> loop_post;

}  // namespace

bool after_current_events(std::function<void()> task) {
  if (!loop_post) return false;
  loop_post(std::move(task));
  return true;
}

void bind_loop(std::function<void(std::function<void()>)> post) { loop_post = std::move(post); }

}  // namespace fernholt::http
