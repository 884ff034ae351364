// An upload's multipart body with the Content-Type on the first line (the boundary it names),
// and object paths as the storage routes check them.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "storage/multipart.h"
#include "storage/paths.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fernholt::storage;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto line_end = text.find('\n');
  const auto content_type = text.substr(0, line_end);
  const auto body =
      line_end == std::string_view::npos ? std::string_view{} : text.substr(line_end + 1);
  (void)parse_form(content_type, body);
  (void)check_bucket_id(content_type);
  // A listing asks for the range of a folder it could read, as the routes do.
  const auto folder = folder_prefix(body);
  if (folder && !folder.value().empty()) (void)prefix_upper_bound(folder.value());
  return 0;
}
