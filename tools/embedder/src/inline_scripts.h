#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fernholt::embedder {

// The text of every script element without a src attribute, exactly as it stands between its
// tags. Script elements inside comments are skipped, and so is a script element whose closing
// tag is missing: the browser never runs it.
std::vector<std::string_view> inline_scripts(std::string_view html);

// The policy hashes a browser computes for a document's inline scripts. The HTML parser turns
// "\r\n" and a lone "\r" into "\n" before the script sees its text, so the digest is taken of
// the text in that form.
std::vector<std::string> inline_script_hashes(std::string_view html);

}  // namespace fernholt::embedder
