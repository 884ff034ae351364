/*
 * Converts between channel-protocol text messages and frame values. decode_frame parses the JSON
 * once and, depending on the version, takes the five fields from array positions or object keys,
 * and frame_of applies the same type checks to both shapes. encode_frame writes a frame back in
 * the chosen shape, and reply_to builds the phx_reply answers that echo a request's refs and
 * topic.
 */
#include "realtime/frames.h"

namespace fernholt::realtime {
namespace {

using nlohmann::json;

// Refs are strings in the client, but a hand-written client may send numbers; both are echoed
// as the text the client would compare against.
result<std::optional<std::string>> ref_of(const json& value, std::string_view name) {
  // A null ref means none; an integer ref is echoed as its JSON text, so 7 becomes "7"; floats,
  // booleans, arrays and objects are refused.
  if (value.is_null()) return std::optional<std::string>();
  if (value.is_string()) return std::optional<std::string>(value.get<std::string>());
  if (value.is_number_integer()) return std::optional<std::string>(value.dump());
  return error{std::string(name) + " must be a string or null"};
}

result<frame> frame_of(const json& join_ref, const json& ref, const json& topic, const json& event,
                       const json& payload) {
  frame made;
  auto joined = ref_of(join_ref, "join_ref");
  if (!joined) return joined.failure();
  made.join_ref = std::move(joined).value();
  auto own = ref_of(ref, "ref");
  if (!own) return own.failure();
  made.ref = std::move(own).value();
  if (!topic.is_string()) return error{"topic must be a string"};
  if (!event.is_string()) return error{"event must be a string"};
  made.topic = topic.get<std::string>();
  made.event = event.get<std::string>();
  if (!payload.is_null() && !payload.is_object()) return error{"payload must be an object"};
  // A null payload becomes an empty object so later code can look up keys without checking its
  // type first.
  made.payload = payload.is_null() ? json::object() : payload;
  return made;
}

json ref_json(const std::optional<std::string>& ref) { return ref ? json(*ref) : json(nullptr); }

}  // namespace

result<protocol> protocol_named(std::optional<std::string_view> vsn) {
  if (!vsn || *vsn == "1.0.0") return protocol::v1;
  if (*vsn == "2.0.0") return protocol::v2;
  return error{"unsupported protocol version; use 1.0.0 or 2.0.0"};
}

result<frame> decode_frame(std::string_view text, protocol version) {
  // Parsing with exceptions off turns malformed text into a discarded value instead of a throw.
  const json parsed = json::parse(text, nullptr, false);
  if (parsed.is_discarded()) return error{"the message is not JSON"};
  // Stands in for keys a 1.0.0 object lacks; it outlives the lambda's returned references because
  // it lives for the whole call. A missing ref becomes no ref, while a missing topic or event
  // fails the string check.
  const json absent;
  if (version == protocol::v2) {
    // Exactly five elements are accepted; longer or shorter arrays are refused, not truncated or
    // padded.
    if (!parsed.is_array() || parsed.size() != 5) {
      return error{"a 2.0.0 message is an array [join_ref, ref, topic, event, payload]"};
    }
    return frame_of(parsed[0], parsed[1], parsed[2], parsed[3], parsed[4]);
  }
  if (!parsed.is_object()) {
    return error{"a 1.0.0 message is an object {join_ref, ref, topic, event, payload}"};
  }
  const auto field = [&](const char* name) -> const json& {
    const auto found = parsed.find(name);
    return found == parsed.end() ? absent : *found;
  };
  return frame_of(field("join_ref"), field("ref"), field("topic"), field("event"),
                  field("payload"));
}

std::string encode_frame(const frame& message, protocol version) {
  // An absent ref is written as JSON null in both encodings.
  const json join_ref = ref_json(message.join_ref);
  const json ref = ref_json(message.ref);
  // Row values may hold any bytes the database accepted; invalid UTF-8 must not end the socket.
  constexpr auto replace = json::error_handler_t::replace;
  if (version == protocol::v2) {
    // No indentation and ensure_ascii off, so valid UTF-8 goes out unescaped; the replace handler
    // swaps invalid bytes for U+FFFD instead of throwing from dump.
    return json::array({join_ref, ref, message.topic, message.event, message.payload})
        .dump(-1, ' ', false, replace);
  }
  return json{{"join_ref", join_ref},
              {"ref", ref},
              {"topic", message.topic},
              {"event", message.event},
              {"payload", message.payload}}
      .dump(-1, ' ', false, replace);
}

// Echoing both refs and the topic is what lets the client match this reply to its request.
frame reply_to(const frame& request, std::string_view status, nlohmann::json response) {
  return frame{request.join_ref,
               request.ref,
               request.topic,
               "phx_reply",
               {{"status", status}, {"response", std::move(response)}}};
}

}  // namespace fernholt::realtime
