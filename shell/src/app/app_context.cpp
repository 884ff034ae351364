/*
 * Checks each compiled-in setting in turn and stops at the first failure with an error naming the
 * bad value. Only when every check passes does it copy the views into an owned app_context, adding
 * the fixed deep-link scheme and the page scheme taken from the origin.
 */
#include "app/app_context.h"

#include <algorithm>
#include <optional>

namespace fernholt::app {
namespace {

// Counts dots as parts and digits since the last dot: "1.2.3" ends with parts 2 and digits 1,
// while "1..2" and "1.2." fail on an empty component.
bool is_version(std::string_view version) {
  int parts = 0;
  std::size_t digits = 0;
  for (char c : version) {
    if (c == '.') {
      if (digits == 0) return false;
      ++parts;
      digits = 0;
    } else if (c >= '0' && c <= '9') {
      ++digits;
    } else {
      return false;
    }
  }
  return parts == 2 && digits > 0;
}

bool is_reverse_domain(std::string_view id) {
  const auto valid = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
  };
  // The dot count is tested first, so an empty id fails before front() or back() is read;
  // "org.example" passes, "example" and "org..example" do not.
  return std::count(id.begin(), id.end(), '.') >= 1 && std::all_of(id.begin(), id.end(), valid) &&
         id.front() != '.' && id.back() != '.' && id.find("..") == std::string_view::npos;
}

// "<scheme>://<host>" with a scheme that WebKit accepts for a custom handler.
std::optional<std::string> origin_scheme(std::string_view origin) {
  const auto separator = origin.find("://");
  if (separator == std::string_view::npos || separator == 0) return std::nullopt;
  const auto host = origin.substr(separator + 3);
  if (host.empty() || host.find('/') != std::string_view::npos) return std::nullopt;
  const auto scheme = origin.substr(0, separator);
  const bool valid = std::all_of(scheme.begin(), scheme.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
  });
  if (!valid || scheme == "http" || scheme == "https" || scheme == "file") return std::nullopt;
  return std::string(scheme);
}

}  // namespace

result<app_context> build_app_context(const context_inputs& inputs) {
  if (inputs.product_name.empty()) return error{"the product name is empty"};
  if (!is_version(inputs.version)) {
    return error{"version `" + std::string(inputs.version) +
                 "` is not three dot-separated integers"};
  }
  if (!is_reverse_domain(inputs.application_id)) {
    return error{"application identifier `" + std::string(inputs.application_id) +
                 "` is not a reverse-domain name"};
  }
  const auto scheme = origin_scheme(inputs.page_origin);
  if (!scheme) {
    return error{"shell origin `" + std::string(inputs.page_origin) +
                 "` is not <custom-scheme>://<host>"};
  }
  // The table pointer is kept, not copied, so the table must outlive the context.
  if (inputs.files == nullptr) return error{"no embedded file table"};
  if (inputs.origins.backend_public.empty() || inputs.origins.backend_canonical.empty()) {
    return error{"the backend address has no origin"};
  }
  return app_context{
      .product_name = std::string(inputs.product_name),
      .application_id = std::string(inputs.application_id),
      .deep_link_scheme = "fernholt",
      .page_origin = std::string(inputs.page_origin),
      .page_scheme = *scheme,
      .files = inputs.files,
      .origins = inputs.origins,
  };
}

}  // namespace fernholt::app
