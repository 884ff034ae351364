/*
 * Keeps one shared catalogue for all requests and reloads it when it is too old, has been
 * invalidated, or a caller has seen it fall short. Two mutexes split the work: state_ guards the
 * pointer, flag and generation for quick reads, and loading_ lets only one load run at a time.
 * Readers hold their own shared_ptr, so a reload never disturbs a catalogue that is in use.
 */
#include "rest/catalogue_cache.h"

#include <thread>

namespace fernholt::rest {

catalogue_cache::catalogue_cache(loader load, std::chrono::milliseconds max_age,
                                 std::chrono::milliseconds min_interval)
    : load_(std::move(load)), max_age_(max_age), min_interval_(min_interval) {}

std::shared_ptr<const catalogue> catalogue_cache::at_hand() {
  std::lock_guard guard(state_);
  // Usable only if a catalogue exists, has not been invalidated, and is younger than max_age_.
  const bool usable =
      current_ && !stale_ && std::chrono::steady_clock::now() - current_->loaded_at < max_age_;
  return usable ? current_ : nullptr;
}

db::db_result<std::shared_ptr<const catalogue>> catalogue_cache::current() {
  if (auto ready = at_hand()) return ready;
  std::lock_guard one_load(loading_);
  // Another request may have loaded it while this one waited for its turn.
  if (auto ready = at_hand()) return ready;
  return load_locked();
}

// If the cache already holds a catalogue of another generation than the one seen, that is returned
// without loading. Otherwise the load waits until min_interval_ after the last one. With nothing
// loaded, earliest stays at the clock's epoch, so the wait ends at once.
db::db_result<std::shared_ptr<const catalogue>> catalogue_cache::refresh(const catalogue& seen) {
  std::lock_guard one_load(loading_);
  std::chrono::steady_clock::time_point earliest;
  {
    std::lock_guard guard(state_);
    if (current_ && current_->generation != seen.generation) return current_;
    earliest = current_ ? current_->loaded_at + min_interval_ : earliest;
  }
  std::this_thread::sleep_until(earliest);
  return load_locked();
}

void catalogue_cache::invalidate() {
  std::lock_guard guard(state_);
  stale_ = true;
}

db::db_result<std::shared_ptr<const catalogue>> catalogue_cache::load_locked() {
  auto loaded = load_();
  // A failed load leaves current_ and stale_ as they were.
  if (!loaded) return loaded.failure();
  auto fresh = std::make_shared<catalogue>(std::move(loaded).value());
  fresh->loaded_at = std::chrono::steady_clock::now();
  std::lock_guard guard(state_);
  // Generations count successful loads, which lets refresh tell whether the catalogue a caller saw
  // has since been replaced.
  fresh->generation = ++generation_;
  current_ = std::move(fresh);
  stale_ = false;
  return std::shared_ptr<const catalogue>(current_);
}

}  // namespace fernholt::rest
