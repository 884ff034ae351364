#pragma once

#include <span>
#include <string>
#include <string_view>

#include "serving/policy_origins.h"

namespace fernholt::serving {

// The policy sent with an HTML document. Script hashes (the global list of every embedded
// script and the document's own inline scripts) extend script-src. A source named twice is
// given once.
//
// The bridge has no source here: it is a WebKit script-message channel, not a URL the page
// fetches, so no directive governs it.
std::string content_security_policy(const policy_origins& origins,
                                    std::span<const std::string_view> script_hashes,
                                    std::span<const std::string_view> inline_script_hashes);

}  // namespace fernholt::serving
