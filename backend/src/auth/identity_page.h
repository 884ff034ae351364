#pragma once

#include <string>
#include <string_view>

#include "http/message.h"

namespace fernholt::auth {

// "Google" for "google", "Apple" for "apple".
std::string provider_label(std::string_view provider);

// The page that stands in for the provider's sign-in: it says plainly that it is local, asks for
// an e-mail address and a name, and offers to continue or refuse.
struct identity_form {
  std::string state;
  std::string provider;
  std::string return_origin;  // where the browser goes afterwards, shown to the person
  std::string email;          // previous input, after a refused address
  std::string name;
  std::string problem;  // why the previous input was refused
};
http::response identity_page(unsigned status, const identity_form& form);

// A local page that only explains (an expired flow, a refused peer).
http::response notice_page(unsigned status, std::string_view title, std::string_view text);

}  // namespace fernholt::auth
