/*
 * Checks the three storage-path helpers for specimen photos. photo_path builds an object path from
 * a user, a specimen and a millisecond stamp. thumb_path_for derives a thumbnail path from a photo
 * path, and in_specimen_folder decides whether a path lies below one user's specimen. Each
 * parameterised suite runs every table row as its own test, named by the row's name field.
 */
#include "functions/photo_paths.h"

#include <gtest/gtest.h>

namespace fernholt::functions {
namespace {

TEST(PhotoPath, IsTheUserThenTheSpecimenThenTheMillisecondsAsJpg) {
  EXPECT_EQ(photo_path("u1", "s1", 1700000000123), "u1/s1/1700000000123.jpg");
}

// One row: the photo path given and the thumbnail path expected back. Equal strings mean the input
// must come back unchanged.
struct thumb_case {
  const char* name;
  std::string_view path;
  std::string_view thumb;
};

class ThumbPath : public testing::TestWithParam<thumb_case> {};

TEST_P(ThumbPath, InsertsThumbBeforeTheExtension) {
  EXPECT_EQ(thumb_path_for(GetParam().path), GetParam().thumb);
}

// Only a dot in the last segment counts, and the last such dot wins, so "a.b.jpeg" becomes
// "a.b_thumb.jpeg". A name already ending in "_thumb" before its extension, or one with no
// extension at all, is returned as it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThumbPath,
    testing::Values(thumb_case{"photo", "u1/s1/1700000000123.jpg", "u1/s1/1700000000123_thumb.jpg"},
                    thumb_case{"other_extension", "u1/s1/1700.png", "u1/s1/1700_thumb.png"},
                    thumb_case{"last_dot_wins", "u1/s1/a.b.jpeg", "u1/s1/a.b_thumb.jpeg"},
                    thumb_case{"already_a_thumbnail", "u1/s1/1700_thumb.jpg",
                               "u1/s1/1700_thumb.jpg"},
                    thumb_case{"no_extension", "u1/s1/1700", "u1/s1/1700"},
                    thumb_case{"dot_only_in_a_folder", "u1/s.1/1700", "u1/s.1/1700"},
                    thumb_case{"no_folder", "1700.jpg", "1700_thumb.jpg"}),
    [](const auto& each) { return std::string(each.param.name); });

struct folder_case {
  const char* name;
  std::string_view path;
  bool inside;
};

class SpecimenFolder : public testing::TestWithParam<folder_case> {};

TEST_P(SpecimenFolder, HoldsOnlyPathsBelowUserAndSpecimen) {
  EXPECT_EQ(in_specimen_folder(GetParam().path, "u1", "s1"), GetParam().inside);
}

// The folder is "u1/s1/" with its trailing slash, so "u1/s10/..." stays outside. At least one
// character must follow the slash, so the folder itself is refused, while deeper subfolders count
// as inside.
INSTANTIATE_TEST_SUITE_P(Cases, SpecimenFolder,
                         testing::Values(folder_case{"photo", "u1/s1/1700.jpg", true},
                                         folder_case{"deeper", "u1/s1/old/1700.jpg", true},
                                         folder_case{"the_folder_itself", "u1/s1/", false},
                                         folder_case{"other_specimen", "u1/s2/1700.jpg", false},
                                         folder_case{"specimen_prefix", "u1/s10/1700.jpg", false},
                                         folder_case{"other_user", "u2/s1/1700.jpg", false},
                                         folder_case{"user_folder_only", "u1/1700.jpg", false}),
                         [](const auto& each) { return std::string(each.param.name); });

}  // namespace
}  // namespace fernholt::functions
