/*
 * Answers requests on the page scheme from the embedded files. register_page_scheme installs
 * serve_request with the app_context as user data, so that context must outlive the web context.
 * serve_request hands the request path to serving::serve. On success it builds a response with the
 * content type and an optional Content-Security-Policy header; otherwise it finishes with a
 * plain-text 404 that carries the error message.
 */
#include "webview/scheme_handler.h"

#include <libsoup/soup.h>

#include <string>

#include "serving/serve.h"

namespace fernholt::webview {
namespace {

// The reason is copied with g_strndup and freed by the stream through g_free, so the string_view
// only needs to live for the call.
void finish_with_status(WebKitURISchemeRequest* request, guint status, std::string_view reason) {
  GInputStream* stream = g_memory_input_stream_new_from_data(
      g_strndup(reason.data(), reason.size()), static_cast<gssize>(reason.size()), g_free);
  WebKitURISchemeResponse* response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(reason.size()));
  webkit_uri_scheme_response_set_status(response, status, nullptr);
  webkit_uri_scheme_response_set_content_type(response, "text/plain; charset=utf-8");
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  // These references are released only after the request has been finished with the response.
  g_object_unref(stream);
}

void serve_request(WebKitURISchemeRequest* request, gpointer data) {
  const auto& app = *static_cast<const app::app_context*>(data);
  const char* path = webkit_uri_scheme_request_get_path(request);
  // A null path is passed on as the empty path, leaving serve to decide what that means.
  auto served = serving::serve(*app.files, path != nullptr ? path : "", app.origins);
  // Every serve failure becomes a 404, with the error message as the body.
  if (!served) return finish_with_status(request, SOUP_STATUS_NOT_FOUND, served.error_message());

  // The body moves to the heap so the GBytes can borrow its buffer without copying; the lambda
  // deletes the string when the last GBytes reference goes.
  auto* body = new std::string(std::move(served.value().body));
  GBytes* bytes = g_bytes_new_with_free_func(
      body->data(), body->size(), [](gpointer owned) { delete static_cast<std::string*>(owned); },
      body);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
  // A NUL-terminated copy is needed for the C calls that follow.
  const std::string content_type(served.value().content_type);
  webkit_uri_scheme_response_set_content_type(response, content_type.c_str());
  // The type is repeated as a header so that the page's own fetches see it too.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", content_type.c_str());
  // The policy header is sent only when serve supplied one.
  if (served.value().content_security_policy) {
    soup_message_headers_append(headers, "Content-Security-Policy",
                                served.value().content_security_policy->c_str());
  }
  webkit_uri_scheme_response_set_http_headers(response, headers);  // takes ownership
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  // The memory stream holds its own reference to the bytes, so dropping this one leaves the body
  // alive as long as the stream needs it.
  g_bytes_unref(bytes);
}

}  // namespace

void register_page_scheme(WebKitWebContext* context, const app::app_context& app) {
  // The const_cast is needed only because user data is a plain gpointer; serve_request reads it
  // back as const. The null destroy function means the context is not owned here.
  webkit_web_context_register_uri_scheme(context, app.page_scheme.c_str(), serve_request,
                                         const_cast<app::app_context*>(&app), nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, app.page_scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, app.page_scheme.c_str());
}

}  // namespace fernholt::webview
