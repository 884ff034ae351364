#pragma once

#include <webkit2/webkit2.h>

namespace fernholt::webview {

// Every download the page starts (the data export's archive) asks the user where to save it,
// in the desktop's own save dialog opened in the Downloads folder; nothing is written silently.
void ask_where_to_save_downloads(WebKitWebContext* context);

}  // namespace fernholt::webview
