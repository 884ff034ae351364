// GET /auth/v1/outbox (a page) and /auth/v1/outbox.json (for tests): every e-mail the backend
// sent, newest first, with its links. The links sign people in, so only this machine may look.
#include "auth/context.h"
#include "auth/email_address.h"
#include "auth/html.h"
#include "auth/identity_page.h"
#include "auth/reply.h"

namespace fernholt::auth {
namespace {

// Caps one request at the newest 200 mails; older ones are not listed.
constexpr int outbox_page_size = 200;

// The inner query takes the newest rows, filtered by recipient unless it is empty, and the outer
// jsonb_agg keeps newest-first order; coalesce turns an empty result into [] rather than null, so
// the parse below gets an array.
auth_result<nlohmann::json> recent_mail(db::connection& conn, std::string_view recipient) {
  auto found = run(conn, "read outbox",
                   "SELECT coalesce(jsonb_agg(jsonb_build_object("
                   "  'id', id, 'type', kind, 'to', recipient, 'subject', subject, "
                   "  'text', text_body, 'html', html_body, 'links', links, "
                   "  'created_at', auth.iso(created_at)) ORDER BY id DESC), '[]'::jsonb) "
                   "FROM (SELECT * FROM auth.outbox WHERE $1 = '' OR recipient = $1 "
                   "      ORDER BY id DESC LIMIT $2::integer) recent",
                   {std::string(recipient), std::to_string(outbox_page_size)});
  if (!found) return found.failure();
  // The single cell holds the aggregated JSON text, parsed back so both the page and the JSON
  // reply can use it.
  return nlohmann::json::parse(found.value().value(0, 0));
}

// Every stored value is escaped before it enters the page; each link's URL is shown as the href
// and again as visible text, so it can be copied.
std::string outbox_html(const nlohmann::json& messages) {
  std::string body =
      "<h1>Outbox</h1><p class=\"notice\"><strong>For use on this computer only.</strong> These "
      "are the e-mails the local Fernholt backend sent. Their links sign people in or reset "
      "passwords: do not share them.</p>";
  // An empty outbox still yields a page, with a note in place of articles.
  if (messages.empty()) body += "<p>No e-mails yet.</p>";
  for (const auto& message : messages) {
    body += "<article><h2>" + html_escape(message.value("subject", "")) + "</h2><p>To " +
            html_escape(message.value("to", "")) + " · " +
            html_escape(message.value("created_at", "")) + "</p><ul>";
    for (const auto& link : message.at("links")) {
      const std::string url = link.value("url", "");
      body += "<li><a href=\"" + html_escape(url) + "\">" + html_escape(link.value("label", "")) +
              "</a>: <code>" + html_escape(url) + "</code></li>";
    }
    body += "</ul><pre>" + html_escape(message.value("text", "")) + "</pre></article>";
  }
  return html_page("Outbox", body);
}

outcome show_outbox(const auth_context& context, const http::request& incoming, bool as_json) {
  // Checked before borrowing a connection, so requests from other machines get the 403 page
  // without touching the database.
  if (!is_loopback(incoming.remote_address)) {
    return notice_page(403, "Not available", "The outbox only answers on this computer.");
  }
  auto leased = borrow(context);
  if (!leased) return leased.failure();
  const std::string_view to = incoming.query_value("to").value_or("");
  // The filter is normalised as read_email does, falling back to the raw text when it is not a
  // valid address; an absent "to" reads as empty and lists every recipient.
  auto messages = recent_mail(*leased.value(), normalise_email(to).value_or(std::string(to)));
  if (!messages) return messages.failure();
  // Both forms carry the same messages; only the rendering differs.
  if (as_json) return reply_json(incoming, 200, messages.value());
  return local_page(200, outbox_html(messages.value()));
}

}  // namespace

// The two routes share show_outbox and differ only in the as_json flag.
void add_outbox(http::router& routes, const shared_context& context) {
  routes.add("GET", "/auth/v1/outbox", endpoint([context](const http::request& incoming) {
               return show_outbox(*context, incoming, false);
             }));
  routes.add("GET", "/auth/v1/outbox.json", endpoint([context](const http::request& incoming) {
               return show_outbox(*context, incoming, true);
             }));
}

}  // namespace fernholt::auth
