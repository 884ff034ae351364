/*
 * Builds link e-mails and queues them in auth.outbox. confirm_link makes the confirmation address
 * and link_base chooses the origin it sits on. signup_mail and recovery_mail fill fixed wording
 * through compose, and deliver writes the finished mail, links included as JSON, into the outbox
 * table.
 */
#include "auth/mail.h"

#include <nlohmann/json.hpp>

#include "auth/html.h"
#include "auth/url_text.h"

namespace fernholt::auth {
namespace {

// One set of parts feeds both bodies: the text body uses them raw, the HTML body escapes each
// part, and the action with its link is recorded as the mail's single link.
mail compose(std::string kind, std::string_view to, std::string subject, std::string_view intro,
             std::string_view action, std::string_view link, std::string_view closing) {
  // Text, HTML and links start empty and are filled below.
  mail made{std::move(kind), std::string(to), std::move(subject), {}, {}, {}};
  made.text = std::string(intro) + "\n\n" + std::string(action) + ":\n" + std::string(link) +
              "\n\n" + std::string(closing) + "\n";
  made.html = "<p>" + html_escape(intro) + "</p><p><a href=\"" + html_escape(link) + "\">" +
              html_escape(action) + "</a></p><p>" + html_escape(closing) + "</p>";
  made.links.push_back({std::string(action), std::string(link)});
  return made;
}

}  // namespace

std::string confirm_link(std::string_view base, std::string_view token, std::string_view type,
                         std::string_view redirect_to) {
  // With token "abc" and type "signup" the query reads token_hash=abc&type=signup, with
  // redirect_to appended only when one was given; encode_pairs encodes the values.
  name_values pairs{{"token_hash", std::string(token)}, {"type", std::string(type)}};
  if (!redirect_to.empty()) pairs.emplace_back("redirect_to", std::string(redirect_to));
  return std::string(base) + "/auth/confirm?" + encode_pairs(pairs);
}

std::string link_base(const redirect_policy& policy, std::string_view redirect_to) {
  if (is_allowed_redirect(policy, redirect_to) &&
      (redirect_to.starts_with("http://") || redirect_to.starts_with("https://"))) {
    if (auto origin = url_origin(redirect_to)) return *origin;
  }
  return policy.site;
}

mail signup_mail(std::string_view to, std::string_view link) {
  return compose("signup", to, "Confirm your Fernholt account",
                 "Welcome to Fernholt. One step is left before your sanctuary is ready.",
                 "Confirm your email", link,
                 "If you did not create a Fernholt account, you can ignore this email.");
}

mail recovery_mail(std::string_view to, std::string_view link) {
  // The recipient's address appears in the intro; compose escapes it for the HTML body.
  return compose(
      "recovery", to, "Reset your Fernholt password",
      "Someone asked to reset the password of the Fernholt account for " + std::string(to) + ".",
      "Choose a new password", link,
      "The link works once and expires in one hour. If you did not ask for it, you can "
      "ignore this email: your password stays as it is.");
}

auth_result<nothing> deliver(db::connection& conn, const mail& message) {
  // Links are stored as a JSON array of label and url objects, which the outbox query returns
  // unchanged.
  nlohmann::json links = nlohmann::json::array();
  for (const auto& link : message.links)
    links.push_back({{"label", link.label}, {"url", link.url}});
  auto stored =
      run(conn, "store e-mail",
          "INSERT INTO auth.outbox (kind, recipient, subject, text_body, html_body, links) "
          "VALUES ($1, $2, $3, $4, $5, $6::jsonb)",
          {message.kind, message.to, message.subject, message.text, message.html, links.dump()});
  if (!stored) return stored.failure();
  return nothing{};
}

}  // namespace fernholt::auth
