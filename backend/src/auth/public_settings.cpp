// GET /auth/v1/settings: which sign-in methods this server offers, as clients read it.
#include "auth/context.h"
#include "auth/reply.h"

namespace fernholt::auth {

void add_public_settings(http::router& routes, const shared_context& context) {
  // The lambda copies the shared context pointer, keeping it alive while the route exists;
  // confirm_email is read on each request.
  routes.add("GET", "/auth/v1/settings", [context](http::request& incoming) {
    // The values are fixed except mailer_autoconfirm, the negation of confirm_email: when
    // confirmation is required, clients are told sign-ups are not confirmed automatically.
    return reply_json(incoming, 200,
                      {{"external",
                        {{"email", true},
                         {"google", true},
                         {"apple", true},
                         {"phone", false},
                         {"anonymous_users", false}}},
                       {"disable_signup", false},
                       {"mailer_autoconfirm", !context->settings.confirm_email},
                       {"phone_autoconfirm", false},
                       {"sms_provider", ""},
                       {"saml_enabled", false},
                       {"anonymous_users", false}});
  });
}

}  // namespace fernholt::auth
