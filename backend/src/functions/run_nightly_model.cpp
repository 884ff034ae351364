// run-nightly-model: {} → 200 {users, failed_users, specimens, weather_requests, weather_failures,
// notifications_queued, notifications_delivered}. Runs the plant model's nightly pass at once
// for every user whose local day has not run yet, whatever the hour, so that an operator or a
// test need not wait for night; a day that has run stays done. Only the service role may ask:
// anyone else gets 403 "Forbidden".
#include "functions/catalogue.h"
#include "functions/reply.h"
#include "jobs/nightly_model.h"

namespace fernholt::functions {
namespace {

function_result run(const invocation& call, const function_context& context) {
  if (call.caller.role != "service_role") return coded_refusal(403, "forbidden", "Forbidden");
  const result<jobs::nightly_report> ran =
      jobs::run_nightly_model(context.database, context.weather, true);
  if (!ran) return coded_refusal(500, "server", ran.error_message());
  const jobs::nightly_report& report = ran.value();
  return json_reply({{"users", report.users},
                     {"failed_users", report.failed_users},
                     {"specimens", report.specimens},
                     {"weather_requests", report.weather_requests},
                     {"weather_failures", report.weather_failures},
                     {"notifications_queued", report.notifications_queued},
                     {"notifications_delivered", report.notifications_delivered}});
}

}  // namespace

function_entry run_nightly_model() {
  return {"run-nightly-model", access::anyone,
          [](const invocation& call, const function_context& context) {
            return coded(run(call, context));
          }};
}

}  // namespace fernholt::functions
