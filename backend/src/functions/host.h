#pragma once

#include <vector>

#include "functions/function.h"
#include "http/message.h"
#include "security/tokens.h"

namespace fernholt::functions {

// Runs calls of /functions/v1/<name>: finds the function (404), decides who calls (401 without
// a valid bearer; a function for users also wants a live session), reads the JSON body (400) and
// answers what the function answers. Every error goes out as {"error": message}.
class host {
 public:
  host(std::vector<function_entry> functions, function_context context,
       const security::token_keys& keys);

  [[nodiscard]] http::response invoke(const http::request& incoming) const;

 private:
  [[nodiscard]] function_result run(const http::request& incoming) const;

  std::vector<function_entry> functions_;
  function_context context_;
  const security::token_keys& keys_;
};

}  // namespace fernholt::functions
