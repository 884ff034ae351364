/*
 * Builds a zip archive wholly in memory with libzip. An empty buffer source backs the archive, and
 * each entry is added as a buffer source over the caller's content. zip_close writes the archive
 * into that buffer, and read_all then copies the bytes out. Unique-pointer deleters free the
 * source, or discard an unfinished archive, on every early return.
 */
#include "functions/zip_archive.h"

#include <zip.h>

#include <cstdio>
#include <memory>

namespace fernholt::functions {
namespace {

struct source_free {
  void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using source_handle = std::unique_ptr<zip_source_t, source_free>;

struct archive_discard {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using archive_handle = std::unique_ptr<zip_t, archive_discard>;

// The message text is taken before zip_error_fini releases the error, which must not be used after
// that.
error zip_failure(const char* during, zip_error_t* cause) {
  std::string text = std::string("zip: ") + during + ": " + zip_error_strerror(cause);
  zip_error_fini(cause);
  return error{std::move(text)};
}

error archive_failure(const char* during, zip_t* archive) {
  return error{std::string("zip: ") + during + ": " + zip_strerror(archive)};
}

// The bytes an in-memory source holds after its archive was closed.
result<std::string> read_all(zip_source_t* source) {
  // The source must be opened before it is read, and it is closed on every exit path below.
  if (zip_source_open(source) < 0) return zip_failure("open the archive", zip_source_error(source));
  std::string bytes;
  char chunk[64 * 1024];
  for (;;) {
    // Reads in 64 KiB chunks until a zero-length read marks the end.
    const zip_int64_t got = zip_source_read(source, chunk, sizeof chunk);
    if (got < 0) {
      zip_source_close(source);
      return zip_failure("read the archive", zip_source_error(source));
    }
    if (got == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  zip_source_close(source);
  return bytes;
}

}  // namespace

result<std::string> zip_archive(const std::vector<archive_entry>& entries,
                                std::chrono::system_clock::time_point modified) {
  zip_error_t failure;
  zip_error_init(&failure);
  // An empty buffer source that zip_close will fill with the archive's bytes.
  source_handle memory(zip_source_buffer_create(nullptr, 0, 0, &failure));
  if (!memory) return zip_failure("make a memory buffer", &failure);
  archive_handle archive(zip_open_from_source(memory.get(), ZIP_TRUNCATE, &failure));
  if (!archive) return zip_failure("start the archive", &failure);
  // The archive now holds the buffer; one more reference keeps it readable after closing.
  zip_source_keep(memory.get());
  zip_error_fini(&failure);

  const time_t stamp = std::chrono::system_clock::to_time_t(modified);
  for (const archive_entry& entry : entries) {
    if (entry.name.empty()) return error{"zip: an entry has no name"};
    // The content outlives the archive's close, so libzip reads it in place.
    zip_source_t* content =
        zip_source_buffer(archive.get(), entry.content.data(), entry.content.size(), 0);
    if (content == nullptr) return archive_failure("add an entry", archive.get());
    const zip_int64_t index =
        zip_file_add(archive.get(), entry.name.c_str(), content, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      // A source that zip_file_add refused is still this code's to free; one it accepted belongs
      // to the archive.
      zip_source_free(content);
      return archive_failure("add an entry", archive.get());
    }
    const auto at = static_cast<zip_uint64_t>(index);
    // Compression and date are set on the entry's index. If either fails, the archive handle
    // discards the unfinished archive.
    if (zip_set_file_compression(archive.get(), at, entry.compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                 0) < 0 ||
        zip_file_set_mtime(archive.get(), at, stamp, 0) < 0) {
      return archive_failure("describe an entry", archive.get());
    }
  }
  if (zip_close(archive.get()) < 0) return archive_failure("write the archive", archive.get());
  archive.release();  // closed: nothing left to discard
  return read_all(memory.get());
}

}  // namespace fernholt::functions
