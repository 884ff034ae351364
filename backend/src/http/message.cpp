/*
 * Builds and reads the request and response values that handlers use. Headers are looked up
 * regardless of case, and query values and route parameters by exact name. later_reply connects a
 * reply made after the handler returns to whoever waits for it, whichever of deliver and then
 * comes first.
 */
#include "http/message.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "http/log.h"

namespace fernholt::http {

bool header_name_less::operator()(std::string_view a, std::string_view b) const {
  // Converting to unsigned char keeps tolower defined for bytes above 0x7f; "Content-Type" and
  // "content-type" then compare equivalent.
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) <
           std::tolower(static_cast<unsigned char>(y));
  });
}

std::optional<std::string_view> request::header(std::string_view name) const {
  const auto it = headers.find(name);
  if (it == headers.end()) return std::nullopt;
  return std::string_view(it->second);
}

std::optional<std::string_view> request::query_value(std::string_view name) const {
  // A linear scan, so for "?a=1&a=2" the first value, "1", is returned.
  for (const auto& [key, value] : query) {
    if (key == name) return std::string_view(value);
  }
  return std::nullopt;
}

std::string_view request::param(std::string_view name) const {
  const auto it = params.find(name);
  // A missing parameter and an empty one both yield an empty view.
  return it == params.end() ? std::string_view() : std::string_view(it->second);
}

response response::json(unsigned status, const nlohmann::json& body) {
  // Compact output, and invalid UTF-8 in strings is replaced instead of throwing.
  return text(status, body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
              "application/json; charset=utf-8");
}

response response::text(unsigned status, std::string body, std::string_view content_type) {
  response made;
  made.status = status;
  made.headers.emplace("Content-Type", std::string(content_type));
  made.body = std::move(body);
  return made;
}

response response::redirect(std::string_view location, unsigned status) {
  response made;
  made.status = status;
  made.headers.emplace("Location", std::string(location));
  return made;
}

response response::empty(unsigned status) {
  response made;
  made.status = status;
  return made;
}

response response::pending(std::shared_ptr<later_reply> later) {
  response made;
  made.later = std::move(later);
  return made;
}

void later_reply::deliver(response answer) {
  if (receive_) {
    // Moved out before the call, so the receiver runs once and may register another.
    auto receive = std::move(receive_);
    receive(std::move(answer));
  } else {
    ready_ = std::move(answer);
  }
}

void later_reply::deliver_made(const std::function<response()>& make) {
  response made;
  try {
    // A std::exception becomes a 500 reply, so the waiter still gets an answer.
    made = make();
  } catch (const std::exception& failure) {
    log_line(std::string("making a late reply failed: ") + failure.what());
    made = response::json(500, {{"message", "internal server error"}});
  }
  deliver(std::move(made));
}

void later_reply::then(std::function<void(response)> receive) {
  if (ready_) {
    response answer = std::move(*ready_);
    // Cleared so that a stored reply is handed over only once.
    ready_.reset();
    receive(std::move(answer));
  } else {
    receive_ = std::move(receive);
  }
}

}  // namespace fernholt::http
