#include "release/manifest_fetcher.h"

#include <gio/gio.h>
#include <libsoup/soup.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "release/decode_utf8.h"
#include "release/manifest_response.h"

namespace fernholt::release {
namespace {

struct uri_unref {
  void operator()(GUri* uri) const { g_uri_unref(uri); }
};
using owned_uri = std::unique_ptr<GUri, uri_unref>;

// libsoup takes any scheme and would speak HTTP to it, and asserts on an address without a host;
// both are settled here with a text instead.
result<owned_uri> parse_http_url(const std::string& url) {
  g_autoptr(GError) failure = nullptr;
  owned_uri parsed(g_uri_parse(url.c_str(), static_cast<GUriFlags>(SOUP_HTTP_URI_FLAGS), &failure));
  if (!parsed) {
    return error{failure->message};
  }
  const char* scheme = g_uri_get_scheme(parsed.get());
  const char* host = g_uri_get_host(parsed.get());
  if ((g_ascii_strcasecmp(scheme, "http") != 0 && g_ascii_strcasecmp(scheme, "https") != 0) ||
      host == nullptr || *host == '\0') {
    return error{"Not an http(s) URL: " + url};
  }
  return parsed;
}

std::optional<std::int64_t> declared_length(SoupMessage* message) {
  SoupMessageHeaders* headers = soup_message_get_response_headers(message);
  if (soup_message_headers_get_encoding(headers) != SOUP_ENCODING_CONTENT_LENGTH) {
    return std::nullopt;
  }
  return soup_message_headers_get_content_length(headers);
}

guint milliseconds(std::chrono::milliseconds span) {
  return static_cast<guint>(std::clamp<std::chrono::milliseconds::rep>(span.count(), 0, G_MAXUINT));
}

void drop_source(GSource*& source) {
  if (source != nullptr) {
    g_source_destroy(source);
    g_source_unref(source);
    source = nullptr;
  }
}

}  // namespace

// One GET from its start to its answer. It owns itself: each asynchronous step holds it as
// callback data, and the last step answers and deletes it, so it lives exactly as long as libsoup
// may still call back.
class manifest_fetcher::request {
 public:
  request(manifest_fetcher& owner, std::chrono::milliseconds limit, manifest_answer done)
      : owner_(&owner), limit_(limit), done_(std::move(done)) {}
  ~request() {
    drop_source(deadline_);
    drop_source(early_answer_);
    g_clear_object(&sink_);
    g_clear_object(&body_);
    g_clear_object(&message_);
    g_clear_object(&session_);
    g_object_unref(cancellable_);
    g_main_context_unref(context_);
  }
  request(const request&) = delete;
  request& operator=(const request&) = delete;

  void start(const std::string& url) {
    auto target = parse_http_url(url);
    if (!target) {
      // Answered from the main loop like every other outcome, never before `fetch` returns.
      unusable_url_ = target.failure();
      early_answer_ = attach(g_idle_source_new(), &request::on_unusable_url);
      return;
    }
    // libsoup's own `timeout` only measures silence, so a server that trickles bytes would never
    // reach it; this ends the whole exchange once the total limit has passed.
    deadline_ = attach(g_timeout_source_new(milliseconds(limit_)), &request::on_deadline);
    session_ = soup_session_new();
    // Without compression the declared length is the length of the body read, which is what lets
    // a cut body be told from a whole one.
    soup_session_remove_feature_by_type(session_, SOUP_TYPE_CONTENT_DECODER);
    message_ = soup_message_new_from_uri(SOUP_METHOD_GET, target.value().get());
    soup_message_headers_replace(soup_message_get_request_headers(message_), "Accept",
                                 "application/json");
    soup_session_send_async(session_, message_, G_PRIORITY_DEFAULT, cancellable_, &request::on_sent,
                            this);
  }

  // The owner is going away: the request no longer reports to it, and ends with the cancellation.
  void abandon() {
    owner_ = nullptr;
    cancel();
  }

 private:
  GSource* attach(GSource* source, GSourceFunc callback) {
    g_source_set_callback(source, callback, this, nullptr);
    g_source_attach(source, context_);
    return source;
  }

  // GIO may answer a cancelled step at once, which deletes this request inside the call.
  void cancel() {
    g_autoptr(GCancellable) held = G_CANCELLABLE(g_object_ref(cancellable_));
    g_cancellable_cancel(held);
  }

  static gboolean on_deadline(gpointer self) {
    auto* fetch = static_cast<request*>(self);
    fetch->deadline_passed_ = true;
    fetch->cancel();
    return G_SOURCE_REMOVE;
  }

  static gboolean on_unusable_url(gpointer self) {
    auto* fetch = static_cast<request*>(self);
    fetch->finish(*fetch->unusable_url_);
    return G_SOURCE_REMOVE;
  }

  static void on_sent(GObject* session, GAsyncResult* outcome, gpointer self) {
    auto* fetch = static_cast<request*>(self);
    g_autoptr(GError) failure = nullptr;
    fetch->body_ = soup_session_send_finish(SOUP_SESSION(session), outcome, &failure);
    if (fetch->body_ == nullptr) {
      return fetch->finish(fetch->describe(failure));
    }
    fetch->declared_length_ = declared_length(fetch->message_);
    const auto head =
        check_manifest_head(soup_message_get_status(fetch->message_), fetch->declared_length_);
    if (!head) {
      return fetch->finish(head.failure());
    }
    fetch->sink_ = g_memory_output_stream_new_resizable();
    g_output_stream_splice_async(
        fetch->sink_, fetch->body_,
        static_cast<GOutputStreamSpliceFlags>(G_OUTPUT_STREAM_SPLICE_CLOSE_SOURCE |
                                              G_OUTPUT_STREAM_SPLICE_CLOSE_TARGET),
        G_PRIORITY_DEFAULT, fetch->cancellable_, &request::on_read, fetch);
  }

  static void on_read(GObject* sink, GAsyncResult* outcome, gpointer self) {
    auto* fetch = static_cast<request*>(self);
    g_autoptr(GError) failure = nullptr;
    const gssize size = g_output_stream_splice_finish(G_OUTPUT_STREAM(sink), outcome, &failure);
    if (size < 0) {
      return fetch->finish(fetch->describe(failure));
    }
    const auto whole =
        check_manifest_body(static_cast<std::uint64_t>(size), fetch->declared_length_);
    if (!whole) {
      return fetch->finish(whole.failure());
    }
    g_autoptr(GBytes) bytes = g_memory_output_stream_steal_as_bytes(G_MEMORY_OUTPUT_STREAM(sink));
    gsize stored = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &stored));
    fetch->finish(decode_utf8_lossy({data, stored}));
  }

  // The client's error text; once the deadline has cancelled the exchange, a time-out rather than
  // GIO's "Operation was cancelled", which would read as if someone had given up on purpose.
  [[nodiscard]] error describe(const GError* failure) const {
    if (deadline_passed_ && g_error_matches(failure, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
      return error{"Request timed out after " + std::to_string(limit_.count()) + " ms"};
    }
    return error{failure->message};
  }

  // The one way out of a request: every step that does not start another ends here.
  void finish(result<std::string> answer) {
    if (owner_ != nullptr) {
      owner_->in_flight_.erase(this);
    }
    manifest_answer done = std::move(done_);
    delete this;
    done(std::move(answer));
  }

  manifest_fetcher* owner_;
  std::chrono::milliseconds limit_;
  manifest_answer done_;
  GMainContext* context_ = g_main_context_ref_thread_default();
  GCancellable* cancellable_ = g_cancellable_new();
  GSource* deadline_ = nullptr;
  GSource* early_answer_ = nullptr;
  std::optional<error> unusable_url_;
  SoupSession* session_ = nullptr;
  SoupMessage* message_ = nullptr;
  GInputStream* body_ = nullptr;
  GOutputStream* sink_ = nullptr;
  std::optional<std::int64_t> declared_length_;
  bool deadline_passed_ = false;
};

manifest_fetcher::manifest_fetcher(std::string url, std::chrono::milliseconds limit)
    : url_(std::move(url)), limit_(limit) {}

manifest_fetcher::~manifest_fetcher() { cancel_all(); }

void manifest_fetcher::fetch(manifest_answer done) {
  auto* fetch = new request(*this, limit_, std::move(done));
  in_flight_.insert(fetch);
  fetch->start(url_);
}

void manifest_fetcher::cancel_all() {
  // Taken out first, so that an answer given while this loop runs cannot change what it walks.
  for (request* fetch : std::exchange(in_flight_, {})) {
    fetch->abandon();
  }
}

}  // namespace fernholt::release
