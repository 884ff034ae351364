/*
 * Runs the nightly model for each user the database reports as due: lists them, fetches one
 * forecast per distinct place, runs each user's night in its own transaction, then delivers the
 * queued notifications. All of it goes over one leased connection as the service role. A user
 * whose night fails is logged and counted while the run goes on; only failing to list users or to
 * deliver fails the whole run. The counts gather in a report that describe renders as one line.
 */
#include "jobs/nightly_model.h"

#include <map>
#include <optional>
#include <vector>

#include "db/transaction.h"
#include "http/log.h"
#include "model/store.h"

namespace fernholt::jobs {
namespace {

// Every transaction in this run uses this caller.
const db::caller service_role{"service_role", {{"role", "service_role"}}};

struct due_user {
  std::string id;
  std::string local_day;
  // Set only when both coordinates are present.
  std::optional<weather_place> place;
};

db::db_result<std::vector<due_user>> due_users(db::connection& conn, bool any_hour) {
  std::vector<due_user> users;
  // The list is read in its own transaction, apart from each user's run.
  auto read = db::in_transaction(conn, service_role, [&](db::connection& tx) {
    // any_hour travels as the text "true" or "false".
    auto rows = tx.exec(
        "SELECT user_id, local_day, latitude, longitude FROM internal.nightly_due_users($1)",
        {any_hour ? "true" : "false"});
    if (!rows) return db::db_result<nothing>(rows.failure());
    for (int i = 0; i < rows.value().count(); ++i) {
      due_user user{std::string(rows.value().value(i, 0)), std::string(rows.value().value(i, 1)),
                    std::nullopt};
      // get answers an optional, so a user missing either coordinate keeps place unset.
      const auto latitude = rows.value().get(i, 2);
      const auto longitude = rows.value().get(i, 3);
      if (latitude && longitude) {
        user.place =
            place_of(std::stod(std::string(*latitude)), std::stod(std::string(*longitude)));
      }
      users.push_back(std::move(user));
    }
    return db::db_result<nothing>(nothing{});
  });
  if (!read) return read.failure();
  return users;
}

// One user's night, in one transaction; answers the specimens calibrated and notifications
// queued, or nothing when another run has already done this day.
db::db_result<std::optional<std::pair<std::size_t, std::size_t>>> run_user(
    db::connection& conn, const due_user& user, const result<nlohmann::json>* forecast) {
  using outcome = std::optional<std::pair<std::size_t, std::size_t>>;
  // Claim, weather, recalibration and queueing share one transaction, and the first failing step's
  // error is what in_transaction answers.
  return db::in_transaction(conn, service_role, [&](db::connection& tx) -> db::db_result<outcome> {
    auto claimed =
        tx.exec("SELECT internal.claim_nightly_run($1::uuid, $2::date)", {user.id, user.local_day});
    if (!claimed) return claimed.failure();
    // The claim answers a boolean as text; anything but "t" means the day is taken, and the user
    // is skipped before weather or the model is touched.
    if (claimed.value().value(0, 0) != "t") return outcome{};
    // Three cases: a fetched forecast is stored, a failed fetch is noted with its message, and a
    // user without a place (null forecast) gets neither.
    if (forecast != nullptr && *forecast) {
      // place is set here, since the caller passes a forecast only for users with a place.
      auto stored = tx.exec("SELECT internal.store_weather($1::uuid, $2, $3, $4::jsonb)",
                            {user.id, std::to_string(user.place->latitude),
                             std::to_string(user.place->longitude), forecast->value().dump()});
      if (!stored) return stored.failure();
    } else if (forecast != nullptr) {
      auto noted = tx.exec("SELECT internal.note_weather_failure($1::uuid, $2)",
                           {user.id, forecast->error_message()});
      if (!noted) return noted.failure();
    }
    auto calibrated = model::recalibrate_owner(tx, user.id);
    if (!calibrated) return calibrated.failure();
    auto queued = tx.exec("SELECT internal.queue_model_notifications($1::uuid, $2::date)",
                          {user.id, user.local_day});
    if (!queued) return queued.failure();
    // The queued count comes back as text and is parsed with stoul.
    return outcome{{calibrated.value(), std::stoul(std::string(queued.value().value(0, 0)))}};
  });
}

// Runs once, after every user's night, in a transaction of its own; the count comes back as text.
db::db_result<std::size_t> deliver(db::connection& conn) {
  std::size_t delivered = 0;
  auto done = db::in_transaction(conn, service_role, [&](db::connection& tx) {
    auto written = tx.exec("SELECT internal.deliver_notifications()");
    if (!written) return db::db_result<nothing>(written.failure());
    delivered = std::stoul(std::string(written.value().value(0, 0)));
    return db::db_result<nothing>(nothing{});
  });
  if (!done) return done.failure();
  return delivered;
}

}  // namespace

result<nightly_report> run_nightly_model(db::pool& database, weather_cache& weather,
                                         bool any_hour) {
  db::db_result<db::lease> conn = database.acquire();
  if (!conn) return error{"nightly run: " + conn.failure().message};
  const auto users = due_users(*conn.value(), any_hour);
  if (!users) return error{"nightly run: cannot list users: " + users.failure().message};

  nightly_report report;
  // Keyed by place, so users sharing a place cost one request: three users at two places make 2
  // requests. A failed fetch is kept as well and not retried for the next user there.
  std::map<weather_place, result<nlohmann::json>> forecasts;
  for (const due_user& user : users.value()) {
    if (!user.place || forecasts.contains(*user.place)) continue;
    result<nlohmann::json> hours = weather.hours(*user.place);
    ++report.weather_requests;
    if (!hours) ++report.weather_failures;
    forecasts.emplace(*user.place, std::move(hours));
  }
  for (const due_user& user : users.value()) {
    // at finds every place here, since the loop above inserted a result for each user with one.
    const result<nlohmann::json>* forecast = user.place ? &forecasts.at(*user.place) : nullptr;
    const auto ran = run_user(*conn.value(), user, forecast);
    if (!ran) {
      ++report.failed_users;
      http::log_line("fernholt-backend: nightly run: user " + user.id + ": " +
                     ran.failure().message);
      continue;
    }
    // A night already claimed elsewhere counts neither as done nor as failed.
    if (!ran.value()) continue;
    ++report.users;
    report.specimens += ran.value()->first;
    report.notifications_queued += ran.value()->second;
  }
  // Delivery runs even when some users failed; its own failure discards the report gathered so
  // far.
  const auto delivered = deliver(*conn.value());
  if (!delivered) return error{"nightly run: cannot deliver: " + delivered.failure().message};
  report.notifications_delivered = delivered.value();
  return report;
}

// All seven counts on one line, e.g. "nightly run: 2 users (0 failed), 5 specimens, 1 weather
// requests (0 failed), 3 notifications queued, 3 delivered".
std::string describe(const nightly_report& report) {
  return "nightly run: " + std::to_string(report.users) + " users (" +
         std::to_string(report.failed_users) + " failed), " + std::to_string(report.specimens) +
         " specimens, " + std::to_string(report.weather_requests) + " weather requests (" +
         std::to_string(report.weather_failures) + " failed), " +
         std::to_string(report.notifications_queued) + " notifications queued, " +
         std::to_string(report.notifications_delivered) + " delivered";
}

}  // namespace fernholt::jobs
