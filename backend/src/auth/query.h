#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "auth/auth_error.h"
#include "common/result.h"
#include "db/connection.h"

namespace fernholt::auth {

template <class T>
using auth_result = result<T, auth_error>;

// One statement with bound parameters; a failure is logged with `during` and becomes a 500.
auth_result<db::rows> run(db::connection& conn, std::string_view during, std::string_view sql,
                          const std::vector<db::param>& params = {});

// Runs `work` between BEGIN and COMMIT; any failure rolls everything back.
auth_result<nothing> in_transaction(
    db::connection& conn, const std::function<auth_result<nothing>(db::connection&)>& work);

}  // namespace fernholt::auth
