// The table that fernholt_embed_web generates from an empty build folder.
#include <gtest/gtest.h>

#include "serving/embedded_files.h"
#include "serving/serve.h"

namespace fernholt::serving {
namespace {

TEST(EmptyTable, HoldsNothingAndServesNothing) {
  EXPECT_TRUE(embedded_files().files.empty());
  EXPECT_TRUE(embedded_files().script_hashes.empty());
  const auto answer = serve(embedded_files(), "/", policy_origins_from_settings());
  ASSERT_FALSE(answer);
  EXPECT_EQ(answer.error_message(), "not found");
}

}  // namespace
}  // namespace fernholt::serving
