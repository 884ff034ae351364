#include "storage/upload_request.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

#include "storage/multipart.h"

namespace fernholt::storage {
namespace {

constexpr std::size_t max_header_value = 255;
constexpr std::string_view default_content_type = "application/octet-stream";

storage_error invalid(std::string message) {
  return storage_error{400, "InvalidRequest", std::move(message)};
}

// Stored values are served back as headers, so they must be plain header text.
bool header_safe(std::string_view value) {
  return !value.empty() && value.size() <= max_header_value &&
         std::all_of(value.begin(), value.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
}

bool all_digits(std::string_view text) {
  return !text.empty() && text.size() <= 10 &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

std::optional<std::string> base64_decode(std::string_view text) {
  static constexpr std::string_view alphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  while (text.ends_with('=')) text.remove_suffix(1);
  std::string out;
  unsigned buffer = 0;
  int bits = 0;
  for (const char c : text) {
    const std::size_t value = alphabet.find(c);
    if (value == std::string_view::npos) return std::nullopt;
    buffer = (buffer << 6) | static_cast<unsigned>(value);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((buffer >> bits) & 0xff));
    }
  }
  return out;
}

storage_result<std::optional<std::string>> user_metadata(std::string_view text) {
  const auto parsed = nlohmann::json::parse(text, nullptr, false);
  if (!parsed.is_object()) return invalid("metadata must be a JSON object");
  return std::optional<std::string>(parsed.dump());
}

storage_result<nothing> checked_options(const write_options& options) {
  if (!header_safe(options.content_type)) return invalid("Invalid content type");
  if (!header_safe(options.cache_control)) return invalid("Invalid cache control");
  return nothing{};
}

storage_result<upload> from_form(http::request& incoming, std::string_view content_type) {
  const auto parts = parse_form(content_type, incoming.body);
  if (!parts) return parts.failure();
  const form_part* file = nullptr;
  upload out;
  for (const form_part& part : parts.value()) {
    if (part.name == "cacheControl") {
      if (!all_digits(part.body)) return invalid("cacheControl must be a number of seconds");
      out.options.cache_control = "max-age=" + std::string(part.body);
    } else if (part.name == "metadata") {
      auto metadata = user_metadata(part.body);
      if (!metadata) return metadata.failure();
      out.options.user_metadata = std::move(metadata).value();
    } else if (file == nullptr && (part.filename || part.name.empty())) {
      file = &part;
    }
  }
  if (file == nullptr) return invalid("The form has no file");
  out.options.content_type =
      file->content_type.empty() ? std::string(default_content_type) : file->content_type;
  out.body = std::string(file->body);
  incoming.body.clear();
  return out;
}

storage_result<upload> from_bytes(http::request& incoming) {
  upload out;
  const auto content_type = incoming.header("Content-Type");
  out.options.content_type =
      std::string(content_type && !content_type->empty() ? *content_type : default_content_type);
  if (const auto cache_control = incoming.header("Cache-Control")) {
    out.options.cache_control = std::string(*cache_control);
  }
  if (const auto encoded = incoming.header("X-Metadata")) {
    const auto text = base64_decode(*encoded);
    if (!text) return invalid("x-metadata must be base64");
    auto metadata = user_metadata(*text);
    if (!metadata) return metadata.failure();
    out.options.user_metadata = std::move(metadata).value();
  }
  out.body = std::move(incoming.body);
  return out;
}

}  // namespace

storage_result<upload> read_upload(http::request& incoming) {
  const auto content_type = incoming.header("Content-Type");
  std::string kind(content_type ? content_type->substr(0, content_type->find(';')) : "");
  std::transform(kind.begin(), kind.end(), kind.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  auto read =
      kind == "multipart/form-data" ? from_form(incoming, *content_type) : from_bytes(incoming);
  if (!read) return read;
  if (auto fine = checked_options(read.value().options); !fine) return fine.failure();
  const auto upsert = incoming.header("x-upsert");
  read.value().options.upsert = incoming.method == "PUT" || (upsert && *upsert == "true");
  return read;
}

}  // namespace fernholt::storage
