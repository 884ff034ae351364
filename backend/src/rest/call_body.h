#pragma once

namespace fernholt::rest {

// What a call's arguments come as: the query string (GET and HEAD), or a POST body, by its
// Content-Type: a JSON object of named arguments, or the one value of a function whose single
// argument is unnamed and of the body's type (text, xml, bytea).
enum class call_body { query, json, text, xml, octets };

}  // namespace fernholt::rest
