#pragma once

#include "app/services.h"
#include "http/message.h"

namespace fernholt::storage {

// One handler per kind of storage request; the route supplies ":bucket" and "*" (the path).
http::response handle_upload(http::request& incoming, app::services& shared);
http::response handle_download(http::request& incoming, app::services& shared);
http::response handle_info(http::request& incoming, app::services& shared);
http::response handle_remove(http::request& incoming, app::services& shared);
http::response handle_list(http::request& incoming, app::services& shared);
http::response handle_sign(http::request& incoming, app::services& shared);
http::response handle_signed_download(http::request& incoming, app::services& shared);
http::response handle_public_download(http::request& incoming, app::services& shared);
http::response handle_buckets(http::request& incoming, app::services& shared);

}  // namespace fernholt::storage
