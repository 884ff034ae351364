// A realtime socket's text messages in both protocol versions, and the row filter a join carries,
// tried against a fixed row.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "realtime/filters.h"
#include "realtime/frames.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fernholt::realtime;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const auto version : {protocol::v1, protocol::v2}) {
    auto frame = decode_frame(text, version);
    if (frame) (void)encode_frame(reply_to(frame.value(), "ok", nlohmann::json::object()), version);
  }
  auto conditions = parse_filter(text);
  if (conditions) {
    static const auto row = nlohmann::json::parse(R"({"id": 7, "user_id": "a", "kind": "water",
        "note": "a,b", "quoted": "\"x\"", "empty": null})");
    (void)row_meets(conditions.value(), row);
  }
  return 0;
}
