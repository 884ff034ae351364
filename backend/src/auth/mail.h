#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "auth/query.h"
#include "auth/redirects.h"

namespace fernholt::auth {

struct mail_link {
  std::string label;
  std::string url;
};

struct mail {
  std::string kind;  // "signup", "recovery"
  std::string to;
  std::string subject;
  std::string text;
  std::string html;
  std::vector<mail_link> links;
};

// The page's confirmation address: /auth/confirm?token_hash=…&type=…, with `redirect_to` when
// the link was asked to lead somewhere in particular: the confirm screen then knows where the
// account was started (the desktop app's return page, say) and can finish there.
std::string confirm_link(std::string_view base, std::string_view token, std::string_view type,
                         std::string_view redirect_to = {});

// Where an e-mailed link opens: on the origin of the page that asked (its allowed redirect
// address, when that is a web address), else on the site.
std::string link_base(const redirect_policy& policy, std::string_view redirect_to);

mail signup_mail(std::string_view to, std::string_view link);
mail recovery_mail(std::string_view to, std::string_view link);

// Every e-mail is kept in the outbox, which the local outbox page lists.
auth_result<nothing> deliver(db::connection& conn, const mail& message);

}  // namespace fernholt::auth
