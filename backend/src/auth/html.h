#pragma once

#include <string>
#include <string_view>

#include "http/message.h"

namespace fernholt::auth {

// Text safe inside HTML element content and double-quoted attribute values.
std::string html_escape(std::string_view text);

// A whole local page: a small self-contained document with no scripts and no outside resources.
std::string html_page(std::string_view title, std::string_view body_html);

// A local page as a response: not framed, not cached, no referrer, nothing loaded from elsewhere.
http::response local_page(unsigned status, std::string document);

}  // namespace fernholt::auth
