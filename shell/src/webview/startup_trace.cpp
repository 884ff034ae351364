/*
 * Prints one timestamp to standard error at the end of the view's first load, but only when the
 * environment switches tracing on. The handler disconnects itself after the first finished load,
 * so later loads print nothing.
 */
#include "webview/startup_trace.h"

#include <cstdio>

namespace fernholt::webview {
namespace {

void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer) {
  // Started, redirected and committed events are ignored.
  if (event != WEBKIT_LOAD_FINISHED) return;
  std::fprintf(stderr, "fernholt-desktop: first load finished at monotonic %lld us\n",
               static_cast<long long>(g_get_monotonic_time()));
  g_signal_handlers_disconnect_by_func(view, reinterpret_cast<gpointer>(on_load_changed), nullptr);
}

}  // namespace

void trace_first_load(WebKitWebView* view) {
  if (g_getenv("FERNHOLT_TRACE_STARTUP") == nullptr) return;
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), nullptr);
}

}  // namespace fernholt::webview
