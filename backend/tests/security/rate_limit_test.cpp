/*
 * Checks that current_window lines fixed-length windows up with the epoch and reports how many
 * seconds remain until the next one opens.
 */
#include "security/rate_limit.h"

#include <gtest/gtest.h>

namespace fernholt::security {
namespace {

TEST(RateLimit, WindowsAlignToTheEpochAndSayWhenTheNextOpens) {
  struct window_case {
    long long now;
    long long window;
    long long start;
    long long retry_after;
  };
  // The start is now rounded down to a multiple of the window, and retry_after is start plus
  // window minus now. For example, at 1,700,000,000 with a 3600-second window the start is
  // 1,699,999,200 and retry_after is 2800. Exactly on a boundary the wait is a full window.
  const std::vector<window_case> cases = {
      {0, 60, 0, 60},
      {59, 60, 0, 1},
      {60, 60, 60, 60},
      {61, 60, 60, 59},
      {1'700'000'000, 60, 1'699'999'980, 40},
      {1'700'000'000, 3600, 1'699'999'200, 2800},
      {-1, 60, -60, 1},  // floor, not truncation, before the epoch
      {-60, 60, -60, 60},
      {100, 1, 100, 1},
  };
  for (const auto& [now, window, start, retry_after] : cases) {
    const rate_window found = current_window(now, window);
    EXPECT_EQ(found.start, start) << now << " / " << window;
    EXPECT_EQ(found.retry_after, retry_after) << now << " / " << window;
  }
}

}  // namespace
}  // namespace fernholt::security
