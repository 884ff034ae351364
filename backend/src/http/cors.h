#pragma once

#include <optional>
#include <string>
#include <vector>

#include "http/message.h"

namespace fernholt::http {

// Which pages may call the backend from a browser: the page's origins (the shell's scheme, the
// development server, the site). Anything else gets no CORS headers, so browsers keep its
// scripts from reading the replies.
class cors_policy {
 public:
  explicit cors_policy(std::vector<std::string> allowed_origins);

  // The answer to a preflight (OPTIONS with Origin and Access-Control-Request-Method), or
  // nothing when the request is not one.
  [[nodiscard]] std::optional<response> preflight(const request& incoming) const;

  // Adds what a browser needs to hand an allowed origin the reply. Every reply varies by Origin.
  void decorate(const request& incoming, response& outgoing) const;

 private:
  [[nodiscard]] bool allows(std::string_view origin) const;

  std::vector<std::string> allowed_;
};

}  // namespace fernholt::http
