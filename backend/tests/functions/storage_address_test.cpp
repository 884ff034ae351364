/*
 * Tests the mapping between storage objects and their public addresses. object_of_address reads a
 * bucket and path back out of an address, and public_address builds an address from a base address
 * and an object_ref. The round trip at the end pins that the two agree, even for characters that
 * need percent-encoding.
 */
#include "functions/storage_address.h"

#include <gtest/gtest.h>

namespace fernholt::functions {
namespace {

constexpr std::string_view base = "http://127.0.0.1:54321/storage/v1/object/public/";

struct address_case {
  const char* name;
  std::string address;
  // nullopt means the address must be refused.
  std::optional<std::pair<std::string, std::string>> object;  // bucket, path
};

class Address : public testing::TestWithParam<address_case> {};

TEST_P(Address, NamesItsObjectOrNothing) {
  const auto found = object_of_address(GetParam().address);
  ASSERT_EQ(found.has_value(), GetParam().object.has_value());
  if (found) {
    EXPECT_EQ(found->bucket, GetParam().object->first);
    EXPECT_EQ(found->path, GetParam().object->second);
  }
}

using pair = std::pair<std::string, std::string>;
// Only plant-images and avatars are recognised, and each must be a whole segment. plant-images is
// taken even when avatars appears earlier in the address. A query or fragment is cut off before
// percent-decoding. Refused cases: signed addresses, empty paths and malformed or truncated
// escapes. ".." segments are refused too, and because %2E%2E is also refused, decoding must happen
// before the segment check.
INSTANTIATE_TEST_SUITE_P(
    Cases, Address,
    testing::Values(
        address_case{"photo", std::string(base) + "plant-images/u1/s1/1700.jpg",
                     pair{"plant-images", "u1/s1/1700.jpg"}},
        address_case{"avatar", std::string(base) + "avatars/u1/a.jpg", pair{"avatars", "u1/a.jpg"}},
        address_case{"query_and_fragment_cut",
                     std::string(base) + "plant-images/u1/p.jpg?width=200#top",
                     pair{"plant-images", "u1/p.jpg"}},
        address_case{"percent_decoded", std::string(base) + "avatars/u1/my%20face.jpg",
                     pair{"avatars", "u1/my face.jpg"}},
        address_case{"plant_images_wins_over_avatars", "http://x/avatars/plant-images/u1/p.jpg",
                     pair{"plant-images", "u1/p.jpg"}},
        address_case{"already_signed",
                     "http://x/storage/v1/object/sign/plant-images/u1/p.jpg?token=t", std::nullopt},
        address_case{"other_bucket", std::string(base) + "field-guide/fern-400.webp", std::nullopt},
        address_case{"bucket_without_path", std::string(base) + "avatars/", std::nullopt},
        address_case{"only_a_query", std::string(base) + "avatars/?x=1", std::nullopt},
        address_case{"parent_segment", std::string(base) + "plant-images/u1/../u2/p.jpg",
                     std::nullopt},
        address_case{"encoded_parent_segment",
                     std::string(base) + "plant-images/u1/%2E%2E/u2/p.jpg", std::nullopt},
        address_case{"broken_percent", std::string(base) + "plant-images/u1/p%2.jpg", std::nullopt},
        address_case{"percent_at_end", std::string(base) + "plant-images/u1/p%", std::nullopt},
        address_case{"bucket_name_inside_a_word", "http://x/my-avatars/u1/p.jpg", std::nullopt}),
    [](const auto& each) { return std::string(each.param.name); });

// Slashes inside the path are kept as they are. A space becomes %20, "+" becomes %2B, and ü
// becomes its two UTF-8 bytes, %C3%BC.
TEST(PublicAddress, EncodesSegmentsAndReadsBackToTheSameObject) {
  const storage::object_ref object{"avatars", "u1/my face+ü.jpg"};
  const std::string address = public_address("http://127.0.0.1:54321", object);
  EXPECT_EQ(address,
            "http://127.0.0.1:54321/storage/v1/object/public/avatars/u1/my%20face%2B%C3%BC.jpg");
  const auto back = object_of_address(address);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->bucket, object.bucket);
  EXPECT_EQ(back->path, object.path);
}

}  // namespace
}  // namespace fernholt::functions
