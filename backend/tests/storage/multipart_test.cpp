/*
 * Checks that parse_form splits a multipart/form-data body on its boundary into parts with a name,
 * an optional filename, a content type and the exact body bytes, and that malformed bodies or
 * content types are refused with 400.
 */
#include "storage/multipart.h"

#include <gtest/gtest.h>

#include <string>

namespace fernholt::storage {
namespace {

// The boundary as declared in the Content-Type header.
const std::string type = "multipart/form-data; boundary=----formdata-undici-0123456789";
// The delimiter line in the body is "--" followed by the boundary.
const std::string dash = "------formdata-undici-0123456789";

TEST(forms, yield_fields_and_the_file_with_its_type_and_exact_bytes) {
  // The file bytes include CR LF, "--" and a zero byte, and the length of 12 keeps that zero, so
  // the parser must cut only at the full delimiter and not at the first line break.
  const std::string bytes("\xff\xd8\r\n--\r\n\0tail", 12);
  // A plain field, then a file part with an empty name, and then the closing delimiter with its
  // trailing "--".
  const std::string body = dash +
                           "\r\nContent-Disposition: form-data; name=\"cacheControl\"\r\n\r\n"
                           "31536000\r\n" +
                           dash +
                           "\r\nContent-Disposition: form-data; name=\"\"; filename=\"blob\"\r\n"
                           "Content-Type: image/jpeg\r\n\r\n" +
                           bytes + "\r\n" + dash + "--\r\n";
  const auto parts = parse_form(type, body);
  ASSERT_TRUE(parts.ok()) << parts.failure().message;
  ASSERT_EQ(parts.value().size(), 2U);
  EXPECT_EQ(parts.value()[0].name, "cacheControl");
  EXPECT_EQ(parts.value()[0].body, "31536000");
  EXPECT_FALSE(parts.value()[0].filename.has_value());
  EXPECT_EQ(parts.value()[1].name, "");
  EXPECT_EQ(parts.value()[1].filename.value_or(""), "blob");
  EXPECT_EQ(parts.value()[1].content_type, "image/jpeg");
  EXPECT_EQ(parts.value()[1].body, bytes);
}

// The boundary may be quoted. A quoted filename may hold an escaped quote and a semicolon that is
// not a separator, and filename may come before name.
TEST(forms, accept_a_quoted_boundary_and_quoted_names_with_escapes) {
  const std::string body =
      "--b\r\nContent-Disposition: form-data; filename=\"a\\\"b;c.jpg\"; name=\"file\"\r\n\r\n"
      "x\r\n--b--";
  const auto parts = parse_form("multipart/form-data; boundary=\"b\"", body);
  ASSERT_TRUE(parts.ok()) << parts.failure().message;
  ASSERT_EQ(parts.value().size(), 1U);
  EXPECT_EQ(parts.value()[0].name, "file");
  EXPECT_EQ(parts.value()[0].filename.value_or(""), "a\"b;c.jpg");
  EXPECT_EQ(parts.value()[0].body, "x");
}

// Refused bodies: an empty one, one with no closing delimiter, a part without Content-Disposition
// or with one that is not form-data, headers that never end in a blank line, and a delimiter
// followed by stray characters.
TEST(forms, that_are_malformed_are_refused) {
  const char* bodies[] = {
      "",
      "--b\r\nContent-Disposition: form-data; name=\"x\"\r\n\r\nunterminated",
      "--b\r\nContent-Type: text/plain\r\n\r\nno disposition\r\n--b--",
      "--b\r\nContent-Disposition: attachment; name=\"x\"\r\n\r\nv\r\n--b--",
      "--b\r\nno header end\r\n--b--",
      "--bX\r\n",
  };
  for (const char* body : bodies) {
    const auto parts = parse_form("multipart/form-data; boundary=b", body);
    ASSERT_FALSE(parts.ok()) << body;
    EXPECT_EQ(parts.failure().status, 400U);
  }
  // A missing boundary parameter and a media type other than multipart/form-data are refused too.
  EXPECT_FALSE(parse_form("multipart/form-data", "--b--").ok());
  EXPECT_FALSE(parse_form("application/json; boundary=b", "--b--").ok());
}

}  // namespace
}  // namespace fernholt::storage
