#include "auth/html.h"

namespace fernholt::auth {

std::string html_escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string html_page(std::string_view title, std::string_view body_html) {
  std::string page =
      "<!doctype html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
      "<meta name=\"robots\" content=\"noindex, nofollow\">"
      "<meta name=\"color-scheme\" content=\"light dark\"><title>";
  page += html_escape(title);
  page +=
      "</title><style>"
      "body{font-family:system-ui,sans-serif;max-width:44rem;margin:2rem auto;padding:0 1rem;"
      "line-height:1.5}"
      ".notice{border:2px solid #b26b00;border-radius:.5rem;padding:.75rem 1rem}"
      "label{display:block;margin:.75rem 0}input{display:block;width:100%;padding:.4rem;"
      "box-sizing:border-box}button{margin:.75rem .5rem 0 0;padding:.5rem 1rem}"
      "article{border-top:1px solid #8884;padding:.75rem 0}pre{white-space:pre-wrap}"
      "</style></head><body>";
  page += body_html;
  page += "</body></html>\n";
  return page;
}

http::response local_page(unsigned status, std::string document) {
  auto made = http::response::text(status, std::move(document), "text/html; charset=utf-8");
  made.headers.emplace("Content-Security-Policy",
                       "default-src 'none'; style-src 'unsafe-inline'; frame-ancestors 'none'; "
                       "base-uri 'none'");
  made.headers.emplace("X-Frame-Options", "DENY");
  made.headers.emplace("Referrer-Policy", "no-referrer");
  made.headers.emplace("Cache-Control", "no-store");
  return made;
}

}  // namespace fernholt::auth
