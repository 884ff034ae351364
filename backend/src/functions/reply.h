#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

#include "db/connection.h"
#include "http/api_error.h"
#include "http/message.h"
#include "storage/store.h"

namespace fernholt::functions {

// The shape every function error takes on the wire: {"error": message}.
api_error refusal(unsigned status, std::string_view message);

// The same with a machine-readable kind beside the message, for callers that tell refusals apart
// by it: {"error": message, "code": code}.
api_error coded_refusal(unsigned status, std::string_view code, std::string_view message);

// `failure` naming its kind: its own code when it has one, else "internal_error" for a fault of
// ours and "refused" for a refusal passed on unchanged (the storage's, say).
api_error coded(api_error failure);
result<http::response, api_error> coded(result<http::response, api_error> answer);

// A fault of ours: the cause goes to the log with what was being done, the caller gets a 500
// whose text says nothing about it.
api_error database_fault(std::string_view during, const db::db_error& cause);
api_error internal_fault(std::string_view during, std::string_view cause);

// A storage refusal keeps its status and message (they are written for clients); a storage
// fault is logged like any other.
api_error storage_failure(std::string_view during, const storage::storage_error& cause);

http::response json_reply(const nlohmann::json& body);

}  // namespace fernholt::functions
