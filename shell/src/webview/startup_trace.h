#pragma once

#include <webkit2/webkit2.h>

namespace fernholt::webview {

// With FERNHOLT_TRACE_STARTUP set, writes the monotonic clock (microseconds, CLOCK_MONOTONIC) at
// the end of the view's first load to standard error, so start-up can be timed from outside.
void trace_first_load(WebKitWebView* view);

}  // namespace fernholt::webview
