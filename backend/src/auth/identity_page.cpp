/*
 * Builds the local pages that stand in for an outside sign-in provider. provider_label turns a
 * provider key into a display name. identity_page renders a form for e-mail and name that posts
 * back to /auth/v1/local-identity with a continue or refuse decision. notice_page renders a
 * heading and one paragraph. Caller text in the body is passed through html_escape before it
 * enters the markup, and both pages are wrapped by html_page and returned through local_page with
 * the caller's status.
 */
#include "auth/identity_page.h"

#include "auth/html.h"

namespace fernholt::auth {
// Only the two known keys get a display name; any other key, the empty one included, comes back
// unchanged, so "github" stays "github".
std::string provider_label(std::string_view provider) {
  if (provider == "google") return "Google";
  if (provider == "apple") return "Apple";
  return std::string(provider);
}

http::response identity_page(unsigned status, const identity_form& form) {
  // Escaped once here because the label is repeated in the heading and the notice; the page title
  // at the end passes the unescaped label to html_page instead.
  const std::string label = html_escape(provider_label(form.provider));
  std::string body = "<h1>Sign in with " + label + "</h1>";
  body += "<p class=\"notice\"><strong>This is the local Fernholt backend standing in for " +
          label + ".</strong> Nothing is sent to " + label +
          ". The address you enter is taken as proven: you are signed in to the account that "
          "has it, and a new account is made if none does.</p>";
  body += "<p>Afterwards this browser returns to <code>" + html_escape(form.return_origin) +
          "</code>.</p>";
  if (!form.problem.empty())
    body += "<p role=\"alert\"><strong>" + html_escape(form.problem) + "</strong></p>";
  body += "<form method=\"post\" action=\"/auth/v1/local-identity\">";
  // The hidden field carries the flow's state back with the posted form, together with the chosen
  // decision.
  body += "<input type=\"hidden\" name=\"state\" value=\"" + html_escape(form.state) + "\">";
  body +=
      "<label>Email<input type=\"email\" name=\"email\" required autocomplete=\"email\" value=\"" +
      html_escape(form.email) + "\"></label>";
  body += "<label>Name<input type=\"text\" name=\"name\" autocomplete=\"name\" value=\"" +
          html_escape(form.name) + "\"></label>";
  body += "<button type=\"submit\" name=\"decision\" value=\"continue\">Continue</button>";
  // formnovalidate lets Refuse submit even while the required email field is empty or not a valid
  // address.
  body +=
      "<button type=\"submit\" name=\"decision\" value=\"refuse\" formnovalidate>Refuse</button>";
  body += "</form>";
  return local_page(status, html_page("Sign in with " + provider_label(form.provider), body));
}

http::response notice_page(unsigned status, std::string_view title, std::string_view text) {
  return local_page(status, html_page(title, "<h1>" + html_escape(title) + "</h1><p>" +
                                                 html_escape(text) + "</p>"));
}

}  // namespace fernholt::auth
