#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "bridge/shell_services.h"
#include "common/result.h"

namespace fernholt::bridge {

// A command's answer: the JSON text of its value, or the error text the page's promise rejects
// with.
using answer = result<std::string>;
using reply_fn = std::function<void(answer)>;

// Decodes the arguments of a page call, runs the command and answers through `reply` exactly
// once: synchronously for every command but `fetch_release_manifest`, whose answer comes when the
// request ends. Unknown names and bad arguments are answered with an error and run nothing.
void dispatch(shell_services& shell, std::string_view command, const nlohmann::json& args,
              reply_fn reply);

}  // namespace fernholt::bridge
