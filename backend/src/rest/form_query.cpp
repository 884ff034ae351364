/*
 * Splits a raw query string into decoded name/value pairs, leniently.
 */
#include "rest/form_query.h"

#include "common/url_text.h"

namespace fernholt::rest {

query_pairs form_query(std::string_view raw) {
  return url::split_query(raw, url::lenient_form).value();
}

}  // namespace fernholt::rest
