#pragma once

#include <nlohmann/json.hpp>

#include "http/message.h"
#include "storage/store.h"

namespace fernholt::storage {

// A refusal as the storage client reads it: {statusCode, error, message}.
http::response refusal(const storage_error& failure);

// An object as the removal reply lists it (the client's FileObject, with its full path).
nlohmann::json file_object(const object_info& info);

// An object as the info call answers it (FileObjectV2).
nlohmann::json file_info(const object_info& info);

// The object's bytes with the headers it was stored with.
http::response object_reply(stored_object object);

}  // namespace fernholt::storage
