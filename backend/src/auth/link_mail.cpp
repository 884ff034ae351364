/*
 * Sends a one-time link e-mail inside the caller's transaction. It issues a token, stamps the
 * account as sent to, builds the confirm link on the chosen base, and queues the confirmation or
 * recovery mail. Each step returns its failure at once.
 */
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
  // A request that named no address was sent to the site; saying so again adds nothing.
  const std::string_view asked_for =
      request.redirect_to == redirects.site ? std::string_view() : request.redirect_to;
  const std::string link = confirm_link(link_base(redirects, request.redirect_to), token.value(),
                                        request.token_type, asked_for);
  // Any token type other than "recovery" gets the sign-up mail.
  return deliver(tx, request.token_type == "recovery" ? recovery_mail(request.sent_to, link)
                                                      : signup_mail(request.sent_to, link));
}

}  // namespace fernholt::auth
