#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/result.h"
#include "serving/embedded_files.h"
#include "serving/policy_origins.h"

namespace fernholt::serving {

struct response {
  std::string body;
  std::string_view content_type;
  std::optional<std::string> content_security_policy;  // HTML documents only
};

// Answers one request of the webview from the embedded files. Fails with "not found" when no page
// candidate holds a file (so always for a missing file), or with the decoder's text when an entry
// is damaged.
result<response> serve(const embedded_table& table, std::string_view request_path,
                       const policy_origins& origins);

}  // namespace fernholt::serving
