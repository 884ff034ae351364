#include "release/fetch_release_manifest.h"

#include <gio/gio.h>
#include <libsoup/soup.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "release/decode_utf8.h"

namespace fernholt::release {
namespace {

constexpr goffset largest_manifest_bytes = 1048576;

// libsoup 3 ties a session to the thread-default context it was made in. A private context per
// call keeps fetches running side by side on the pool apart, and lets this thread wait on it.
class private_context {
 public:
  private_context() : context_(g_main_context_new()) {
    g_main_context_push_thread_default(context_);
  }
  ~private_context() {
    // Callbacks that libsoup queued while its session was torn down run now rather than never.
    while (g_main_context_iteration(context_, FALSE)) {
    }
    g_main_context_pop_thread_default(context_);
    g_main_context_unref(context_);
  }
  private_context(const private_context&) = delete;
  private_context& operator=(const private_context&) = delete;

  [[nodiscard]] GMainContext* get() const { return context_; }

 private:
  GMainContext* context_;
};

// libsoup's own `timeout` only measures silence, so a server that trickles bytes would never reach
// it. This cancels the whole exchange once the total limit has passed.
class deadline {
 public:
  deadline(GMainContext* context, std::chrono::milliseconds limit)
      : limit_(limit),
        cancellable_(g_cancellable_new()),
        source_(g_timeout_source_new(static_cast<guint>(
            std::clamp<std::chrono::milliseconds::rep>(limit.count(), 0, G_MAXUINT)))) {
    g_source_set_callback(source_, &deadline::expire, this, nullptr);
    g_source_attach(source_, context);
  }
  ~deadline() {
    g_source_destroy(source_);
    g_source_unref(source_);
    g_object_unref(cancellable_);
  }
  deadline(const deadline&) = delete;
  deadline& operator=(const deadline&) = delete;

  [[nodiscard]] GCancellable* cancellable() const { return cancellable_; }

  // The client's error text; once the deadline has cancelled the exchange, a time-out rather than
  // GIO's "Operation was cancelled", which would read as if someone had given up on purpose.
  [[nodiscard]] error describe(const GError* failure) const {
    if (passed_ && g_error_matches(failure, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
      return error{"Request timed out after " + std::to_string(limit_.count()) + " ms"};
    }
    return error{failure->message};
  }

 private:
  static gboolean expire(gpointer self) {
    auto* timer = static_cast<deadline*>(self);
    timer->passed_ = true;
    g_cancellable_cancel(timer->cancellable_);
    return G_SOURCE_REMOVE;
  }

  std::chrono::milliseconds limit_;
  GCancellable* cancellable_;
  GSource* source_;
  bool passed_ = false;
};

// The result of one asynchronous step, waited for by running the private context.
class completion {
 public:
  completion() = default;
  ~completion() {
    if (result_ != nullptr) {
      g_object_unref(result_);
    }
  }
  completion(const completion&) = delete;
  completion& operator=(const completion&) = delete;

  static void store(GObject* /*source*/, GAsyncResult* result, gpointer self) {
    static_cast<completion*>(self)->result_ = G_ASYNC_RESULT(g_object_ref(result));
  }

  GAsyncResult* wait(GMainContext* context) {
    while (result_ == nullptr) {
      g_main_context_iteration(context, TRUE);
    }
    return result_;
  }

 private:
  GAsyncResult* result_ = nullptr;
};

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

std::optional<goffset> declared_length(SoupMessage* message) {
  SoupMessageHeaders* headers = soup_message_get_response_headers(message);
  if (soup_message_headers_get_encoding(headers) != SOUP_ENCODING_CONTENT_LENGTH) {
    return std::nullopt;
  }
  return soup_message_headers_get_content_length(headers);
}

result<std::string> read_body(GInputStream* body, std::optional<goffset> length,
                              GMainContext* context, const deadline& timer) {
  g_autoptr(GOutputStream) sink = g_memory_output_stream_new_resizable();
  completion spliced;
  g_output_stream_splice_async(
      sink, body,
      static_cast<GOutputStreamSpliceFlags>(G_OUTPUT_STREAM_SPLICE_CLOSE_SOURCE |
                                            G_OUTPUT_STREAM_SPLICE_CLOSE_TARGET),
      G_PRIORITY_DEFAULT, timer.cancellable(), &completion::store, &spliced);
  g_autoptr(GError) failure = nullptr;
  const gssize size = g_output_stream_splice_finish(sink, spliced.wait(context), &failure);
  if (size < 0) {
    return timer.describe(failure);
  }
  // libsoup ends a declared-length body quietly when a "Connection: close" response stops short,
  // and a cut manifest must not pass for a whole one. The text is the one libsoup gives the same
  // fault on a connection kept alive.
  if (length && size < *length) {
    return error{"Connection terminated unexpectedly"};
  }
  g_autoptr(GBytes) bytes = g_memory_output_stream_steal_as_bytes(G_MEMORY_OUTPUT_STREAM(sink));
  gsize stored = 0;
  const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &stored));
  return decode_utf8_lossy({data, stored});
}

result<std::string> exchange(SoupSession* session, const std::string& url, GMainContext* context,
                             const deadline& timer) {
  const auto target = parse_http_url(url);
  if (!target) {
    return error{target.error_message()};
  }
  g_autoptr(SoupMessage) message = soup_message_new_from_uri(SOUP_METHOD_GET, target.value().get());
  soup_message_headers_replace(soup_message_get_request_headers(message), "Accept",
                               "application/json");

  completion sent;
  soup_session_send_async(session, message, G_PRIORITY_DEFAULT, timer.cancellable(),
                          &completion::store, &sent);
  g_autoptr(GError) failure = nullptr;
  g_autoptr(GInputStream) body = soup_session_send_finish(session, sent.wait(context), &failure);
  if (body == nullptr) {
    return timer.describe(failure);
  }

  const guint status = soup_message_get_status(message);
  if (status < 200 || status > 299) {
    return error{"releases.json: HTTP " + std::to_string(status)};
  }
  const auto length = declared_length(message);
  if (length && *length > largest_manifest_bytes) {
    return error{"releases.json: " + std::to_string(*length) +
                 " bytes is implausible for a manifest"};
  }
  return read_body(body, length, context, timer);
}

}  // namespace

result<std::string> fetch_release_manifest(std::string_view url, std::chrono::milliseconds limit) {
  const private_context context;
  const deadline timer(context.get(), limit);
  g_autoptr(SoupSession) session = soup_session_new();
  // Without compression the declared length is the length of the body read, which is what lets a
  // cut body be told from a whole one.
  soup_session_remove_feature_by_type(session, SOUP_TYPE_CONTENT_DECODER);
  return exchange(session, std::string(url), context.get(), timer);
}

}  // namespace fernholt::release
