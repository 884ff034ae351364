// A table request's address as a client sends it: the target split and percent-decoded, then the
// query grammar (select with embeds, filters, logic trees, order, limit and offset per level).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "http/target.h"
#include "rest/query_grammar.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto target = fernholt::http::parse_target(text);
  if (!target) return 0;
  (void)fernholt::rest::parse_table_query(target.value().query);
  return 0;
}
