#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "common/result.h"

namespace fernholt::realtime {

// The two message encodings of the channel protocol. 1.0.0 sends JSON objects
// {join_ref, ref, topic, event, payload}; 2.0.0 sends the same five fields as a JSON array in
// that order. The client names its version in the socket address (`vsn`).
enum class protocol { v1, v2 };

// The version a socket address asks for; no `vsn` means 1.0.0, as the protocol's servers assume.
result<protocol> protocol_named(std::optional<std::string_view> vsn);

// One message in either direction. Refs are strings the client chose; the server echoes them.
struct frame {
  std::optional<std::string> join_ref;
  std::optional<std::string> ref;
  std::string topic;
  std::string event;
  nlohmann::json payload = nlohmann::json::object();
};

// A text message from a client; errors name what is wrong with it.
result<frame> decode_frame(std::string_view text, protocol version);

std::string encode_frame(const frame& message, protocol version);

// The reply to a client's message: phx_reply on its topic, with its refs and
// {status, response}.
frame reply_to(const frame& request, std::string_view status, nlohmann::json response);

}  // namespace fernholt::realtime
