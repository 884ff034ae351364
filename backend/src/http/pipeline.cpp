/*
 * Runs every request through the same steps. CORS preflights are answered without touching the
 * routes; anything else is dispatched to the router, and an escaping exception becomes a generic
 * 500. The reply is then finished: its headers are checked, CORS headers are added, then the
 * request id. When a handler answers later, handle returns a fresh pending reply and finishes the
 * late one in a callback before passing it on, so the connection only receives finished replies.
 * The pipeline holds a reference to the router, which must outlive it.
 */
#include "http/pipeline.h"

#include <algorithm>
#include <exception>
#include <string>

#include "http/log.h"

namespace fernholt::http {

namespace {

// True for an HTTP token character: a visible ASCII byte from 0x21 to 0x7e that is none of the
// separators; the cast keeps bytes above 0x7f from comparing as negative chars.
bool token_char(char c) {
  static constexpr std::string_view separators = "()<>@,;:\\\"/[]?={} \t";
  const auto byte = static_cast<unsigned char>(c);
  return byte > 0x20 && byte < 0x7f && separators.find(c) == std::string_view::npos;
}

response internal_error() { return response::json(500, {{"message", "internal server error"}}); }

// Catches everything the handler throws, so the connection always gets a response; the exception
// text goes only to the log line, tagged with the request id.
response run_route(const router& routes, request& incoming, std::string_view request_id) {
  try {
    return routes.dispatch(incoming);
  } catch (const std::exception& failure) {
    log_line(std::string(request_id) + " handler failed: " + failure.what());
  } catch (...) {
    log_line(std::string(request_id) + " handler failed with an unknown exception");
  }
  return internal_error();
}

}  // namespace

// The three-argument string_view is needed because a literal with an embedded NUL would otherwise
// end there; e.g. a value "a\r\nSet-Cookie: x" is refused.
bool safe_header(std::string_view name, std::string_view value) {
  return !name.empty() && std::all_of(name.begin(), name.end(), token_char) &&
         value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

pipeline::pipeline(const router& routes, cors_policy cors)
    : routes_(routes), cors_(std::move(cors)) {}

response pipeline::handle(request& incoming, std::string_view request_id) const {
  // Erase before emplace: the map is a multimap, so emplacing alone would keep a client's
  // X-Request-Id beside the server's; the case-blind comparison also removes "x-request-id".
  incoming.headers.erase("X-Request-Id");
  incoming.headers.emplace("X-Request-Id", std::string(request_id));

  response answer;
  if (std::optional<response> preflight = cors_.preflight(incoming)) {
    answer = std::move(*preflight);
  } else {
    answer = run_route(routes_, incoming, request_id);
  }
  if (!answer.later) {
    finish(incoming, request_id, answer);
    return answer;
  }
  // Only the Origin header matters to finishing, so the reply keeps that rather than the request.
  request origin;
  // Only the Origin value is copied, so the callback holds no reference into the request, which
  // may be gone when the late reply comes.
  if (const auto value = incoming.header("Origin")) origin.headers.emplace("Origin", *value);
  auto finished = std::make_shared<later_reply>();
  // The callback captures `this`, so the pipeline must outlive every pending reply; the id is
  // copied because the string_view may not last past handle.
  answer.later->then(
      [this, finished, origin = std::move(origin), id = std::string(request_id)](response late) {
        finish(origin, id, late);
        finished->deliver(std::move(late));
      });
  return response::pending(std::move(finished));
}

void pipeline::finish(const request& incoming, std::string_view request_id,
                      response& answer) const {
  // One malformed header condemns the whole reply: it becomes the generic 500, and CORS and the
  // request id are added to the replacement.
  const bool writable =
      std::all_of(answer.headers.begin(), answer.headers.end(),
                  [](const auto& header) { return safe_header(header.first, header.second); });
  if (!writable) {
    log_line(std::string(request_id) + " reply refused: a header name or value is malformed");
    answer = internal_error();
  }
  cors_.decorate(incoming, answer);
  answer.headers.emplace("X-Request-Id", std::string(request_id));
}

// Neither the header check nor the request id applies here, only the CORS headers.
void pipeline::finish_refusal(const request& incoming, response& answer) const {
  cors_.decorate(incoming, answer);
}

bool pipeline::lengthy(const request& incoming) const { return routes_.lengthy(incoming); }

}  // namespace fernholt::http
