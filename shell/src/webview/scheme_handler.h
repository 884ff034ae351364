#pragma once

#include <webkit2/webkit2.h>

#include "app/app_context.h"

namespace fernholt::webview {

// Serves the embedded files on the shell's own scheme, registered as secure (so that
// crypto.subtle works for sign-in) and CORS-enabled.
void register_page_scheme(WebKitWebContext* context, const app::app_context& app);

}  // namespace fernholt::webview
