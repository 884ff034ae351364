/*
 * Checks the wire frames of both protocol versions. protocol_named picks the version from a
 * version string. decode_frame reads a v2 frame as a five-element array of join_ref, ref, topic,
 * event and payload, and a v1 frame as an object with those keys. encode_frame writes a frame back
 * in the same shape. reply_to builds the answer to a received frame, and both versions must
 * round-trip a frame unchanged.
 */
#include "realtime/frames.h"

#include <gtest/gtest.h>

namespace fernholt::realtime {
namespace {

using nlohmann::json;

TEST(Frames, ProtocolVersionsFromTheAddress) {
  // No version, 1.0.0 and 2.0.0 are accepted, and no version means v1. An empty or unknown version
  // is refused.
  EXPECT_EQ(protocol_named(std::nullopt).value(), protocol::v1);
  EXPECT_EQ(protocol_named("1.0.0").value(), protocol::v1);
  EXPECT_EQ(protocol_named("2.0.0").value(), protocol::v2);
  EXPECT_FALSE(protocol_named("3.0.0"));
  EXPECT_FALSE(protocol_named(""));
}

struct decode_case {
  const char* name;
  protocol version;
  const char* text;
  bool ok;
  // nullptr means the decoded frame must have no join_ref; ref works the same way in the rows.
  const char* join_ref;  // nullptr: none
  const char* ref;
  const char* topic;
  const char* event;
};

class DecodeFrame : public testing::TestWithParam<decode_case> {};

TEST_P(DecodeFrame, ReadsOrRefuses) {
  const decode_case& c = GetParam();
  result<frame> decoded = decode_frame(c.text, c.version);
  ASSERT_EQ(decoded.ok(), c.ok) << (decoded ? "" : decoded.error_message());
  if (!c.ok) return;
  const frame& got = decoded.value();
  // Refs sent as numbers come back as text, as the third row shows.
  EXPECT_EQ(got.join_ref, c.join_ref ? std::optional<std::string>(c.join_ref) : std::nullopt);
  EXPECT_EQ(got.ref, c.ref ? std::optional<std::string>(c.ref) : std::nullopt);
  EXPECT_EQ(got.topic, c.topic);
  EXPECT_EQ(got.event, c.event);
  // A null payload decodes as an empty object, so every successful decode has an object payload.
  EXPECT_TRUE(got.payload.is_object());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeFrame,
    testing::Values(
        decode_case{"v2_join", protocol::v2, R"(["1","1","realtime:a","phx_join",{"config":{}}])",
                    true, "1", "1", "realtime:a", "phx_join"},
        decode_case{"v2_heartbeat_without_join_ref", protocol::v2,
                    R"([null,"7","phoenix","heartbeat",{}])", true, nullptr, "7", "phoenix",
                    "heartbeat"},
        decode_case{"v2_numeric_refs_are_echoed_as_text", protocol::v2,
                    R"([3,4,"realtime:a","phx_leave",{}])", true, "3", "4", "realtime:a",
                    "phx_leave"},
        decode_case{"v2_null_payload_is_empty", protocol::v2,
                    R"(["1","2","realtime:a","phx_leave",null])", true, "1", "2", "realtime:a",
                    "phx_leave"},
        decode_case{"v1_object", protocol::v1,
                    R"({"topic":"phoenix","event":"heartbeat","payload":{},"ref":"9"})", true,
                    nullptr, "9", "phoenix", "heartbeat"},
        decode_case{
            "v1_with_join_ref", protocol::v1,
            R"({"topic":"realtime:a","event":"phx_join","payload":{},"ref":"1","join_ref":"1"})",
            true, "1", "1", "realtime:a", "phx_join"},
        decode_case{"v2_object_is_refused", protocol::v2,
                    R"({"topic":"phoenix","event":"heartbeat","payload":{},"ref":"9"})", false,
                    nullptr, nullptr, "", ""},
        decode_case{"v1_array_is_refused", protocol::v1, R"([null,"7","phoenix","heartbeat",{}])",
                    false, nullptr, nullptr, "", ""},
        decode_case{"v2_four_fields", protocol::v2, R"([null,"7","phoenix","heartbeat"])", false,
                    nullptr, nullptr, "", ""},
        decode_case{"not_json", protocol::v2, R"([null,"7","phoenix")", false, nullptr, nullptr, "",
                    ""},
        decode_case{"topic_not_text", protocol::v2, R"([null,"7",5,"heartbeat",{}])", false,
                    nullptr, nullptr, "", ""},
        decode_case{"payload_not_object", protocol::v2, R"([null,"7","phoenix","heartbeat",[]])",
                    false, nullptr, nullptr, "", ""},
        decode_case{"ref_is_object", protocol::v1,
                    R"({"topic":"phoenix","event":"heartbeat","payload":{},"ref":{}})", false,
                    nullptr, nullptr, "", ""}),
    [](const testing::TestParamInfo<decode_case>& each) { return each.param.name; });

TEST(Frames, EncodesEachVersionAsTheClientReadsIt) {
  // The reply keeps both refs and the topic, becomes phx_reply, and wraps status and response in
  // its payload.
  const frame reply = reply_to(frame{"1", "2", "realtime:a", "phx_join", json::object()}, "ok",
                               {{"postgres_changes", json::array()}});
  EXPECT_EQ(json::parse(encode_frame(reply, protocol::v2)),
            json::parse(R"(["1","2","realtime:a","phx_reply",
                            {"status":"ok","response":{"postgres_changes":[]}}])"));
  EXPECT_EQ(json::parse(encode_frame(reply, protocol::v1)),
            json::parse(R"({"join_ref":"1","ref":"2","topic":"realtime:a","event":"phx_reply",
                            "payload":{"status":"ok","response":{"postgres_changes":[]}}})"));
  const frame event{std::nullopt, std::nullopt, "realtime:a", "postgres_changes", {{"ids", {1}}}};
  // A frame with no refs writes null, in the first array slot for v2 and under the ref key for v1.
  EXPECT_EQ(json::parse(encode_frame(event, protocol::v2))[0], nullptr);
  EXPECT_EQ(json::parse(encode_frame(event, protocol::v1))["ref"], nullptr);
}

TEST(Frames, RoundTripsThroughBothVersions) {
  const frame sent{"3", "4", "realtime:b", "access_token", {{"access_token", "x.y.z"}}};
  for (const protocol version : {protocol::v1, protocol::v2}) {
    // Each version must read back exactly what it wrote.
    const frame back = decode_frame(encode_frame(sent, version), version).value();
    EXPECT_EQ(back.join_ref, sent.join_ref);
    EXPECT_EQ(back.ref, sent.ref);
    EXPECT_EQ(back.topic, sent.topic);
    EXPECT_EQ(back.event, sent.event);
    EXPECT_EQ(back.payload, sent.payload);
  }
}

TEST(Frames, InvalidTextInARowDoesNotStopEncoding) {
  const frame event{
      std::nullopt, std::nullopt, "t", "postgres_changes", {{"title", std::string("\xff\xfe")}}};
  // A row string that is not valid UTF-8 must still encode without throwing.
  EXPECT_NO_THROW((void)encode_frame(event, protocol::v2));
}

}  // namespace
}  // namespace fernholt::realtime
