#pragma once

#include <string>

#include "http/message.h"
#include "storage/store.h"

namespace fernholt::storage {

struct upload {
  std::string body;
  write_options options;
};

// What an upload request carries, in either form the client sends: a multipart form (a Blob or
// File: fields "cacheControl", "metadata" and the file part) or the bare bytes (with
// Content-Type, Cache-Control and X-Metadata headers). POST replaces an existing object only
// with "x-upsert: true"; PUT always does. The request body is moved out.
storage_result<upload> read_upload(http::request& incoming);

}  // namespace fernholt::storage
