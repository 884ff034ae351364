/*
 * Command-line entry that embeds a build folder into an output folder. It exits with 2 on bad
 * usage and 1 when embedding fails.
 */
#include <iostream>

#include "embed.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: fernholt-embed <dist-dir> <out-dir>\n";
    return 2;
  }
  const auto summary = fernholt::embedder::embed(argv[1], argv[2]);
  if (!summary) {
    std::cerr << "fernholt-embed: " << summary.error_message() << '\n';
    return 1;
  }
  std::cout << fernholt::embedder::describe(summary.value()) << '\n';
  return 0;
}
