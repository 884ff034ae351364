/*
 * Checks the one-line access log format: access_line keeps only the path of the request target and
 * percent-escapes bytes that could break a line or fake a second one.
 */
#include "http/log.h"

#include <gtest/gtest.h>

namespace fernholt::http {
namespace {

TEST(access_line, names_the_request_without_its_query) {
  // The 123 milliseconds past the whole second appear as ".123" in the stamp, and 1540
  // microseconds are printed as "1.5ms".
  const auto at = std::chrono::system_clock::time_point(std::chrono::milliseconds(1765843200123));
  const std::string line =
      access_line(at, "ab12-000007", "GET", "/auth/v1/verify?token_hash=secret-token&apikey=eyJkey",
                  303, std::chrono::microseconds(1540));
  EXPECT_EQ(line, "2025-12-16T00:00:00.123Z ab12-000007 GET /auth/v1/verify 303 1.5ms");
}

TEST(access_line, escapes_bytes_that_could_forge_a_line) {
  // The newline, spaces, the escape byte and both bytes of the two-byte character become uppercase
  // %XX, while "[" and plain letters pass through unchanged.
  const std::string line =
      access_line(std::chrono::system_clock::time_point(), "id", "GET",
                  "/a\nGET /forged 200\x1b[31m\xc3\xa9", 404, std::chrono::microseconds(0));
  EXPECT_EQ(line.find('\n'), std::string::npos);
  EXPECT_EQ(line.find('\x1b'), std::string::npos);
  EXPECT_NE(line.find("/a%0AGET%20/forged%20200%1B[31m%C3%A9 404"), std::string::npos) << line;
}

}  // namespace
}  // namespace fernholt::http
