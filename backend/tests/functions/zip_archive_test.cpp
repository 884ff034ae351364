/*
 * Checks zip_archive, which packs named entries into zip bytes stamped with a given time, by
 * reading the result back with libzip's reader. Each entry is a name, its content and a flag; the
 * test expects true to give deflate and false to give store. A repeated or empty name makes the
 * whole archive fail.
 */
#include "functions/zip_archive.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <map>

namespace fernholt::functions {
namespace {

struct read_entry {
  std::string content;
  zip_uint16_t method;
  time_t mtime;
};

// Opens an archive with libzip's reader and answers each entry.
std::map<std::string, read_entry> entries_of(const std::string& bytes) {
  zip_error_t failure;
  zip_error_init(&failure);
  // Passing 0 for freep leaves the bytes owned by the caller's string, which outlives the source.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &failure);
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &failure);
  // ZIP_CHECKCONS also makes the open fail on an inconsistent archive, so structural mistakes in
  // the writer show up here.
  EXPECT_NE(archive, nullptr) << zip_error_strerror(&failure);
  std::map<std::string, read_entry> found;
  if (archive == nullptr) {
    // After a failed open, the source is still the caller's to free. On success, zip_close
    // releases it instead.
    zip_source_free(source);
    return found;
  }
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    zip_stat_t stat;
    zip_stat_index(archive, index, 0, &stat);
    // stat.size is the uncompressed size, so the buffer holds the whole entry.
    std::string content(stat.size, '\0');
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    EXPECT_EQ(zip_fread(file, content.data(), stat.size), static_cast<zip_int64_t>(stat.size));
    zip_fclose(file);
    found[stat.name] = read_entry{content, stat.comp_method, stat.mtime};
  }
  zip_close(archive);
  return found;
}

TEST(ZipArchive, HoldsEveryEntryWithItsBytesMethodAndTime) {
  const std::string photo("\xFF\xD8\xFF\xE0\0\x10JFIF\0binary", 17);
  // The 5000 trailing spaces make the JSON compress well, which the final size check relies on.
  const std::string json = "[\n  {\"name\": \"Monstera\"}\n]\n" + std::string(5000, ' ');
  const auto made_at = std::chrono::system_clock::from_time_t(1'760'000'000);
  const auto archive = zip_archive({{"README.txt", "hello\n", true},
                                    {"tables/specimens_v4.json", json, true},
                                    {"files/plant-images/u1/s1/17.jpg", photo, false},
                                    {"files/avatars/u1/ü name.jpg", "x", false}},
                                   made_at);
  ASSERT_TRUE(archive) << archive.error_message();
  const auto entries = entries_of(archive.value());
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries.at("README.txt").content, "hello\n");
  EXPECT_EQ(entries.at("tables/specimens_v4.json").content, json);
  EXPECT_EQ(entries.at("tables/specimens_v4.json").method, ZIP_CM_DEFLATE);
  EXPECT_EQ(entries.at("files/plant-images/u1/s1/17.jpg").content, photo);
  EXPECT_EQ(entries.at("files/plant-images/u1/s1/17.jpg").method, ZIP_CM_STORE);
  EXPECT_EQ(entries.at("files/avatars/u1/ü name.jpg").content, "x");
  // Zip keeps local time at two-second resolution.
  EXPECT_NEAR(static_cast<double>(entries.at("README.txt").mtime), 1'760'000'000.0, 2.0);
  // Deflate made the padded JSON smaller than it is.
  EXPECT_LT(archive.value().size(), json.size());
}

// Either fault refuses the whole archive rather than skipping the bad entry.
TEST(ZipArchive, RefusesRepeatedOrEmptyNames) {
  const auto now = std::chrono::system_clock::now();
  EXPECT_FALSE(zip_archive({{"a.json", "1", true}, {"a.json", "2", true}}, now));
  EXPECT_FALSE(zip_archive({{"", "1", true}}, now));
}

}  // namespace
}  // namespace fernholt::functions
