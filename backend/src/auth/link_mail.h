#pragma once

#include "auth/links.h"
#include "auth/query.h"
#include "auth/redirects.h"

namespace fernholt::auth {

// Issues the link and puts its e-mail (confirmation or recovery, by the request's token type)
// into the outbox. Runs inside the caller's transaction.
auth_result<nothing> send_link_mail(db::connection& tx, const redirect_policy& redirects,
                                    const link_request& request);

}  // namespace fernholt::auth
