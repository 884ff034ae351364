#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "common/result.h"
#include "config/settings.h"
#include "db/claims.h"
#include "db/pool.h"
#include "http/api_error.h"
#include "http/message.h"
#include "jobs/weather.h"

namespace fernholt::storage {
class store;
}

namespace fernholt::functions {

// Who may call a function: only a signed-in user with a live session, or anyone holding a key of
// this installation (a public page calls it, the anonymous key in hand).
enum class access { user, anyone };

// One call as a function sees it. `user_id` and `session_id` are empty unless the caller is a
// signed-in user.
struct invocation {
  const http::request& request;
  nlohmann::json body;  // always an object
  db::caller caller;
  std::string user_id;
  std::string session_id;
  std::string origin;  // the backend's address as the client reached it, for absolute addresses
};

// What functions reach besides the call itself.
struct function_context {
  const config::settings& settings;
  db::pool& database;
  const std::string& secret;  // the backend's signing secret, for keys derived from it
  storage::store& storage;
  jobs::weather_cache& weather;  // the forecasts the plant model's runs share
};

// A reply, or an error that goes out as {"error": message} with its status.
using function_result = result<http::response, api_error>;

struct function_entry {
  std::string name;
  access who;
  std::function<function_result(const invocation&, const function_context&)> run;
};

}  // namespace fernholt::functions
