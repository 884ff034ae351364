#pragma once

namespace fernholt::model {

// A finger test is stored as the percentage of the word the user chose ("Bone dry" 10, "Dry" 30,
// "Damp" 55, "Moist" 75, "Wet" 95): the word nearest to what the finger felt, and a finger feels
// W to about 15 points. So a word is not a reading of W but a range of feelings, and at the ends
// of the scale an open one: "Wet" says W is high, not that it is 0.95.
inline constexpr double finger_noise_w = 0.15;

// How likely a check is to come out as `percent` when the pot holds `w`, known to `w_sd`. A
// value off the five words (an unknown word reads as 50) counts as a plain reading. A small
// floor keeps one mistaken tap from ruling anything out.
double check_probability(double percent, double w, double w_sd);

}  // namespace fernholt::model
