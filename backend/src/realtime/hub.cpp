/*
 * Coordinates realtime sockets, their subscriptions and the database's change notifications. admit
 * and take check and open sessions, which then register and update subscriptions under mutex_. The
 * listener thread only queues each NOTIFY text through notified; the single dispatcher thread
 * drains that queue in order, reassembles pieces into changes, matches them to subscriptions,
 * checks visibility once per change and sends postgres_changes frames. Join checks run on the
 * two-thread jobs_ pool. stop shuts things down in order: listener, dispatcher, sessions, then the
 * pool.
 */
#include "realtime/hub.h"

#include <boost/asio/post.hpp>

#include "http/log.h"
#include "realtime/session.h"
#include "realtime/visibility.h"

namespace fernholt::realtime {
namespace {

using nlohmann::json;

// The channel the database trigger notifies (see the realtime migration).
constexpr const char* changes_channel = "realtime_changes";
// How long stop waits for the sessions it told to go away to call forget.
constexpr std::chrono::seconds close_grace{3};

http::response refused(unsigned status, std::string_view message) {
  return http::response::json(status, {{"message", message}});
}

// Two subscriptions share a visibility group only if their role and serialized claims are
// identical; replace keeps invalid UTF-8 in claims from throwing.
std::string identity_key(const db::caller& who) {
  return who.role + '\n' + who.claims.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

// Members start in their declaration order, so the dispatcher thread and then the listener start
// only after the queue, mutexes, assembler and pool they use already exist.
hub::hub(db::pool& database, const security::token_keys& keys, const std::string& conninfo,
         std::chrono::seconds idle_timeout)
    : database_(database),
      keys_(keys),
      idle_timeout_(idle_timeout),
      dispatcher_([this] { dispatch_changes(); }),
      listener_(conninfo, changes_channel,
                [this](std::string text) { notified(std::move(text)); }) {}

hub::~hub() { stop(); }

std::optional<http::response> hub::admit(const http::request& incoming) const {
  if (stopping_) return refused(503, "the server is stopping");
  if (!protocol_named(incoming.query_value("vsn"))) {
    return refused(400, "unsupported protocol version; use 1.0.0 or 2.0.0");
  }
  // The query parameter wins over the header; an empty key is treated as no key.
  std::optional<std::string_view> key = incoming.query_value("apikey");
  if (!key) key = incoming.header("apikey");
  if (!key || key->empty()) return refused(401, "No API key found in request");
  if (const result<identity> who = identity_of(*key, keys_); !who) {
    return refused(401, who.error_message());
  }
  return std::nullopt;
}

void hub::take(std::unique_ptr<http::upgrade> offered) {
  // admit() checked both just before, on this same thread.
  const protocol version = protocol_named(offered->head.query_value("vsn")).value();
  std::optional<std::string_view> key = offered->head.query_value("apikey");
  if (!key) key = offered->head.header("apikey");
  result<identity> who = identity_of(key.value_or(""), keys_);
  // A token that stopped holding between admit and take just drops the upgrade without a session
  // or reply.
  if (!who) return;
  auto opened = std::make_shared<session>(*this, *offered, version, std::move(who).value());
  {
    std::lock_guard lock(mutex_);
    // Checked under mutex_ so a concurrent stop either finds this session in its snapshot or makes
    // take give up here.
    if (stopping_) return;
    sessions_.emplace(opened.get(), opened);
  }
  opened->start();
}

void hub::stop() {
  // exchange lets only the first call do the work, so the destructor's call after an explicit stop
  // does nothing.
  if (stopping_.exchange(true)) return;
  // The listener stops first so nothing new is queued; the flag is set under queue_mutex_ so the
  // dispatcher's wait cannot miss it, and notifications still queued are dropped.
  listener_.stop();
  {
    std::lock_guard lock(queue_mutex_);
    dispatcher_stopping_ = true;
  }
  queued_.notify_all();
  if (dispatcher_.joinable()) dispatcher_.join();

  // Sessions are gathered as strong pointers under the lock and told to go away outside it;
  // clearing `open` before waiting keeps the hub's own references from holding sessions alive
  // during the wait.
  std::vector<std::shared_ptr<session>> open;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [key, weak] : sessions_) {
      if (auto strong = weak.lock()) open.push_back(std::move(strong));
    }
  }
  for (const auto& each : open) each->go_away();
  open.clear();
  {
    std::unique_lock lock(mutex_);
    if (!sessions_ended_.wait_for(lock, close_grace, [this] { return sessions_.empty(); })) {
      http::log_line("realtime: " + std::to_string(sessions_.size()) +
                     " sockets did not close in time and were cut off");
    }
  }
  // Waits for binding checks already posted to finish.
  jobs_.join();
}

void hub::check_bindings(std::vector<binding> bindings,
                         std::function<void(std::optional<std::string>)> done) {
  // The bindings move into the job, and `done` runs on a pool thread, not on the caller's.
  boost::asio::post(jobs_, [this, bindings = std::move(bindings), done = std::move(done)] {
    done(binding_problem(bindings));
  });
}

std::optional<std::string> hub::binding_problem(const std::vector<binding>& bindings) {
  bool named_table = false;
  // Bindings that name no table need no database, so no connection is taken for them.
  for (const binding& each : bindings) named_table = named_table || !each.table.empty();
  if (!named_table) return std::nullopt;
  auto conn = database_.acquire();
  if (!conn) {
    http::log_line("realtime: no database connection for a join: " + conn.failure().message);
    return "the database is not reachable";
  }
  for (const binding& each : bindings) {
    // Bindings without a table or with schema "*" are not checked; every other one needs its table
    // and each filter column by exact name.
    if (each.table.empty() || each.schema == "*") continue;
    auto table = tables_.load(*conn.value(), each.schema, each.table);
    if (!table) {
      http::log_line("realtime: reading the table of a join failed: " + table.failure().message);
      return "the database is not reachable";
    }
    // A successful load holding no table means the table does not exist, which refuses the join
    // rather than failing it as unreachable.
    if (!table.value()) return "no table " + each.schema + "." + each.table;
    for (const row_condition& condition : each.conditions) {
      bool known = false;
      for (const column_info& column : table.value()->columns) {
        known = known || column.name == condition.column;
      }
      if (!known) {
        return "no column " + condition.column + " in " + each.schema + "." + each.table;
      }
    }
  }
  return std::nullopt;
}

std::uint64_t hub::subscribe(std::weak_ptr<session> owner, std::string topic, std::string join_ref,
                             identity who, std::vector<binding> bindings) {
  std::lock_guard lock(mutex_);
  // Ids start at 1 and grow under mutex_, so each subscription gets a distinct id.
  const std::uint64_t id = ++last_subscription_;
  subscriptions_.emplace(id, subscription{std::move(owner), std::move(topic), std::move(join_ref),
                                          std::move(who), std::move(bindings)});
  return id;
}

void hub::unsubscribe(std::uint64_t id) {
  std::lock_guard lock(mutex_);
  subscriptions_.erase(id);
}

// An id that was already unsubscribed is ignored.
void hub::reidentify(std::uint64_t id, identity who) {
  std::lock_guard lock(mutex_);
  if (const auto found = subscriptions_.find(id); found != subscriptions_.end()) {
    found->second.who = std::move(who);
  }
}

void hub::forget(const session* ended) {
  {
    std::lock_guard lock(mutex_);
    sessions_.erase(ended);
  }
  // Notified after the lock is released; this is what wakes stop's wait for sessions_ to empty.
  sessions_ended_.notify_all();
}

// Runs on the listener thread and only queues, so slow dispatching never delays reading from the
// database.
void hub::notified(std::string text) {
  {
    std::lock_guard lock(queue_mutex_);
    notifications_.push_back(std::move(text));
  }
  queued_.notify_one();
}

void hub::dispatch_changes() {
  while (true) {
    std::string text;
    {
      std::unique_lock lock(queue_mutex_);
      queued_.wait(lock, [this] { return dispatcher_stopping_ || !notifications_.empty(); });
      // The stop flag is checked before the queue, so anything still queued is discarded once
      // stopping.
      if (dispatcher_stopping_) return;
      text = std::move(notifications_.front());
      notifications_.pop_front();
    }
    // The assembler is used only on this thread, so it needs no lock.
    auto taken = assembler_.take(text);
    // A malformed piece is logged and skipped; an incomplete change yields nothing and waits for
    // its other pieces.
    if (!taken) {
      http::log_line("realtime: ignored a change notification: " + taken.error_message());
    } else if (taken.value()) {
      dispatch(*taken.value());
    }
  }
}

// Everything needed is copied out under mutex_ so the database work runs without holding it. Each
// distinct identity gets one group index: for three matching subscribers of which two share an
// identity, groups has two callers and visible_to answers one flag per group.
void hub::dispatch(const change& changed) {
  struct candidate {
    std::weak_ptr<session> owner;
    std::string topic;
    std::string join_ref;
    std::vector<int> ids;
    std::size_t group;
  };
  std::vector<candidate> candidates;
  std::vector<candidate> expired;
  std::vector<db::caller> groups;
  std::map<std::string, std::size_t> group_of;
  const auto now = std::chrono::system_clock::now();
  {
    std::lock_guard lock(mutex_);
    for (const auto& [id, each] : subscriptions_) {
      std::vector<int> ids;
      for (const binding& wanted : each.bindings) {
        if (binding_wants(wanted, changed)) ids.push_back(wanted.id);
      }
      if (ids.empty()) continue;
      // Every subscription is judged against the same `now`; expired ones get their channel ended
      // instead of the change.
      if (each.who.expired(now)) {
        expired.push_back(candidate{each.owner, each.topic, each.join_ref, {}, 0});
        continue;
      }
      // Subscribers with the same identity see the same rows: one check serves them all.
      const auto [group, added] = group_of.emplace(identity_key(each.who.caller), groups.size());
      if (added) groups.push_back(each.who.caller);
      candidates.push_back(
          candidate{each.owner, each.topic, each.join_ref, std::move(ids), group->second});
    }
  }
  for (const candidate& each : expired) {
    if (auto owner = each.owner.lock()) {
      owner->end_channel(each.topic, each.join_ref, "Token has expired");
    }
  }
  // With no matching live subscribers no connection is taken at all.
  if (candidates.empty()) return;

  auto conn = database_.acquire();
  if (!conn) {
    http::log_line("realtime: no database connection for a change: " + conn.failure().message);
    return;
  }
  // Any failure from here on drops the change for every candidate, after logging it.
  auto table = tables_.get(*conn.value(), changed.schema, changed.table);
  if (!table || !table.value()) {
    http::log_line("realtime: cannot read the columns of " + changed.schema + "." + changed.table +
                   (table ? "" : ": " + table.failure().message));
    return;
  }
  auto visible = visible_to(*conn.value(), changed, groups);
  if (!visible) {
    // Nobody is told of a row whose rules could not be checked.
    http::log_line("realtime: checking who may read a change failed: " + visible.failure().message);
    return;
  }
  // The event is built once; each send overwrites "ids" with that subscriber's own matching
  // binding ids, and the frame gets its own copy of the event.
  json event = change_event(changed, *table.value(), {});
  for (candidate& each : candidates) {
    if (!visible.value()[each.group]) continue;
    auto owner = each.owner.lock();
    if (!owner) continue;
    event["ids"] = each.ids;
    // No ref: this is a push on the channel, not a reply, so only the join_ref is echoed.
    owner->send(frame{each.join_ref, std::nullopt, each.topic, "postgres_changes", event});
  }
}

}  // namespace fernholt::realtime
