#include "auth/link_mail.h"

#include "auth/mail.h"
#include "auth/users.h"

namespace fernholt::auth {

auth_result<nothing> send_link_mail(db::connection& tx, const redirect_policy& redirects,
                                    const link_request& request) {
  auto token = issue_link(tx, request);
  if (!token) return token.failure();
  if (auto stamped = mark_link_sent(tx, request.user_id, request.token_type); !stamped) {
    return stamped.failure();
  }
  const std::string link =
      confirm_link(link_base(redirects, request.redirect_to), token.value(), request.token_type);
  return deliver(tx, request.token_type == "recovery" ? recovery_mail(request.sent_to, link)
                                                      : signup_mail(request.sent_to, link));
}

}  // namespace fernholt::auth
