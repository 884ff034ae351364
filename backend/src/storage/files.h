#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "common/result.h"

namespace fernholt::storage {

// The bytes of objects: <root>/<bucket>/<version>, one file per object version, never rewritten
// in place. New bytes are written whole under <root>/.incoming first and only then moved into
// their bucket, so a reader or a crash never meets half a file.
class file_store {
 public:
  explicit file_store(std::filesystem::path root);

  // Writes `bytes` to a new temporary file and flushes it to disk; answers its path.
  result<std::filesystem::path> stage(std::string_view bytes) const;
  // Moves a staged file to its place (atomically, on one file system).
  result<nothing> place(const std::filesystem::path& staged, std::string_view bucket,
                        std::string_view version) const;
  result<std::string> load(std::string_view bucket, std::string_view version) const;
  // Removes a file; a missing one is not an error (removal is retried by nobody).
  void discard(const std::filesystem::path& file) const noexcept;
  void discard(std::string_view bucket, std::string_view version) const noexcept;

  [[nodiscard]] std::filesystem::path file_of(std::string_view bucket,
                                              std::string_view version) const;

 private:
  std::filesystem::path root_;
};

}  // namespace fernholt::storage
